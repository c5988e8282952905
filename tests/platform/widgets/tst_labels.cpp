// A one-line text that does not fit its label ends with "…"; one that wraps is drawn whole. Emoji are drawn
// in colour (the colour emoji font is one of the application's packages), not as boxes.
#include "platform/Style.h"

#include <QLabel>
#include <QtTest>

class LabelsTest : public QObject {
    Q_OBJECT

    static QImage drawn(const QString& text, int width, bool wrap) {
        QLabel label(text);
        label.setWordWrap(wrap);
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label.resize(width, 40);
        return label.grab().toImage();
    }

private slots:
    void initTestCase() { platform::Style::install(); }

    void longTextsEndWithAnEllipsis_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("long title") << "血压测量记录与健康档案的详细说明" << 120 << false;
        QTest::newRow("long name") << "Metformin Hydrochloride Sustained-release Tablets" << 150 << false;
        QTest::newRow("wrapped") << "血压测量记录与健康档案的详细说明" << 120 << true;
    }

    void longTextsEndWithAnEllipsis() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, wrap);
        QLabel probe;
        const QString ellipsed = probe.fontMetrics().elidedText(text, Qt::ElideRight, width);
        QVERIFY(ellipsed != text); // each text is too long for its label
        const QImage shown = drawn(text, width, wrap);
        if (!wrap)
            QCOMPARE(shown, drawn(ellipsed, width, wrap));
        else
            QVERIFY(shown != drawn(ellipsed, width, wrap)); // the whole text, on two lines
    }

    void emojiAreDrawnInColour_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("face") << QStringLiteral("\U0001F600");
        QTest::newRow("in a message") << QStringLiteral("谢谢医生\U0001F44D");
    }

    void emojiAreDrawnInColour() {
        QFETCH(QString, text);
        QLabel label(text);
        QFont font = platform::Style::applicationFont();
        font.setPixelSize(24);
        label.setFont(font);
        label.resize(label.sizeHint());
        const QImage shown = label.grab().toImage();
        bool coloured = false;
        for (int y = 0; y < shown.height() && !coloured; ++y)
            for (int x = 0; x < shown.width() && !coloured; ++x)
                coloured = shown.pixelColor(x, y).hsvSaturation() > 100;
        QVERIFY(coloured);
    }
};

QTEST_MAIN(LabelsTest)
#include "tst_labels.moc"
