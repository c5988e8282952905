// The button's state colours and corner radii as they reach the screen: what the view's own background
// holds and what the button paints, through highlight, selection and disabling.
#include "core/button/CDBaseButton.h"

#include <QImage>
#include <QtTest>

namespace {
// The four colours are far enough apart that near()'s tolerance of 3 cannot confuse them. kGrey is
// what a disabled button paints when no disabled colour was set.
const QColor kRed(220, 30, 30);
const QColor kBlue(30, 30, 220);
const QColor kGreen(30, 200, 30);
const QColor kGrey(205, 205, 205);

// Grabs the button as drawn and converts it to ARGB32, so pixelColor reads alpha in one format.
QImage shot(CDBaseButton& button) {
    return button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// True when every channel, alpha included, is within 3, which allows for rounding when the image
// is drawn and converted.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3 &&
           qAbs(a.alpha() - b.alpha()) <= 3;
}
} // namespace

class BaseButtonTest : public QObject {
    Q_OBJECT
private slots:
    // With no radius, the colour becomes the view's own background and nothing is painted, so
    // paintedColor is invalid. The whole rect, corner included, still shows red.
    void plainButtonTakesTheColourAsItsBackground() {
        CDBaseButton button;
        button.resize(100, 40);
        QCOMPARE(button.backgroundColor().alpha(), 0); // the normal colour starts clear
        button.setBackgroundColor(kRed);
        QCOMPARE(button.backgroundColor(), kRed);
        QVERIFY(!button.paintedColor().isValid());
        const QImage image = shot(button);
        QVERIFY(near(image.pixelColor(0, 0), kRed));
        QVERIFY(near(image.pixelColor(50, 20), kRed));
    }

    // Each row gives every corner a radius of 15 or 0.
    void roundedCornersArePainted_data() {
        QTest::addColumn<qreal>("lt");
        QTest::addColumn<qreal>("rt");
        QTest::addColumn<qreal>("lb");
        QTest::addColumn<qreal>("rb");
        QTest::newRow("all") << 15.0 << 15.0 << 15.0 << 15.0;
        QTest::newRow("left top only") << 15.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("right bottom only") << 0.0 << 0.0 << 0.0 << 15.0;
        QTest::newRow("top pair") << 15.0 << 15.0 << 0.0 << 0.0;
    }
    void roundedCornersArePainted() {
        QFETCH(qreal, lt);
        QFETCH(qreal, rt);
        QFETCH(qreal, lb);
        QFETCH(qreal, rb);
        CDBaseButton button;
        button.resize(100, 40);
        button.setLTRadius(lt);
        button.setRTRadius(rt);
        button.setLBRadius(lb);
        button.setRBRadius(rb);
        button.setBackgroundColor(kRed);
        QCOMPARE(button.backgroundColor().alpha(), 0); // the view's own background turns clear
        QCOMPARE(button.paintedColor(), kRed);
        const QImage image = shot(button);
        QVERIFY(near(image.pixelColor(50, 20), kRed));
        const QList<QPair<QPoint, qreal>> corners{
            {QPoint(0, 0), lt}, {QPoint(99, 0), rt}, {QPoint(0, 39), lb}, {QPoint(99, 39), rb}};
        // A corner pixel is red only when its radius is 0. For "left top only", (0,0) must not be
        // red and the other three corners must be.
        for (const auto& [corner, radius] : corners) {
            const bool painted = near(image.pixelColor(corner), kRed);
            QVERIFY2(painted == (radius == 0), qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
        }
    }

    void stateColoursFollowTheState() {
        // Made with the radius constructor at 10, so the button paints its state colour itself.
        CDBaseButton button(10, nullptr);
        button.resize(100, 40);
        QVERIFY(!button.paintedColor().isValid()); // no colour set by the radius constructor
        button.setBackgroundColor(kRed);
        // A missing highlighted colour takes the normal one.
        button.setHighlighted(true);
        QCOMPARE(button.paintedColor(), kRed);
        button.setHighlighted(false);
        // Setting the highlighted colour paints it at once although the button is not highlighted.
        // The next state change puts the normal red back.
        button.setHighlightedBackgroundColor(kBlue);
        QCOMPARE(button.paintedColor(), kBlue); // applied now, whatever the state
        button.setHighlighted(false);
        QCOMPARE(button.paintedColor(), kRed);
        // Stored for a state the button is not in: not applied.
        button.setBackgroundColor(kGreen, CDBaseButton::Selected);
        QCOMPARE(button.paintedColor(), kRed);
        QCOMPARE(button.backgroundColorForState(CDBaseButton::Selected), kGreen);
        button.setSelected(true);
        QCOMPARE(button.paintedColor(), kGreen);
        button.setSelected(false);
        QCOMPARE(button.paintedColor(), kRed);
        // Disabling without a disabled colour paints the grey.
        button.setEnabled(false);
        QCOMPARE(button.paintedColor(), kGrey);
        QCOMPARE(button.backgroundColorForState(CDBaseButton::Disabled), kGrey);
        button.setEnabled(true);
        QCOMPARE(button.paintedColor(), kRed);
        // A combined state has no colour of its own.
        button.setBackgroundColor(kBlue, CDBaseButton::Highlighted | CDBaseButton::Selected);
        // Asking for the combined state gives the normal red back, not the blue just stored for
        // it.
        QCOMPARE(button.backgroundColorForState(CDBaseButton::Highlighted | CDBaseButton::Selected), kRed);
    }

    // A mouse press paints the highlighted blue, and the release returns to the normal red.
    void pressingHighlights() {
        CDBaseButton button(10, nullptr);
        button.resize(100, 40);
        button.setBackgroundColor(kRed);
        button.setHighlightedBackgroundColor(kBlue);
        button.setHighlighted(false);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 20));
        QCOMPARE(button.paintedColor(), kBlue);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 20));
        QCOMPARE(button.paintedColor(), kRed);
    }

    // With no radius nothing is painted. setRadius(12) sets all four radii, as the RB getter
    // shows, and paints the normal colour. setRadius(0) stops the painting and leaves red as the
    // view's background.
    void radiusChangeAppliesTheStateColourAgain() {
        CDBaseButton button;
        button.resize(100, 40);
        button.setBackgroundColor(kRed);
        QVERIFY(!button.paintedColor().isValid());
        button.setRadius(12);
        QCOMPARE(button.getRadius(), 12.0);
        QCOMPARE(button.getRBRadius(), 12.0);
        QCOMPARE(button.paintedColor(), kRed);
        button.setRadius(0);
        QVERIFY(!button.paintedColor().isValid());
        QCOMPARE(button.backgroundColor(), kRed);
    }

    // With no normal colour set, neither highlight nor disabling gives a painted colour, and the
    // disabled state reports none rather than grey.
    void clearOrMissingNormalColourIgnoresStates() {
        CDBaseButton button(10, nullptr);
        button.resize(100, 40);
        button.setHighlighted(true);
        button.setEnabled(false);
        QVERIFY(!button.paintedColor().isValid());
        QVERIFY(!button.backgroundColorForState(CDBaseButton::Disabled).isValid());
    }
};

QTEST_MAIN(BaseButtonTest)
#include "tst_basebutton.moc"
