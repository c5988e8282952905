// Form rows built in code: where each builder puts its parts, what reaches the field, Return closing the
// keyboard, and the rounded look.
#include "core/forms/ImportView.h"
#include "core/forms/MYImageView.h"
#include "core/forms/MYLabel.h"
#include "core/forms/MYTextField.h"
#include "core/forms/YMVersion.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QPixmap>
#include <QPointer>
#include <QtTest>

using testsupport::Ui;

// Each case builds its rows on a fresh, shown 320x568 widget. The rows are its children, so
// deleting it in cleanup removes them too.
class FormRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        screen = new QWidget;
        screen->resize(320, 568);
        screen->show();
    }
    void cleanup() { delete screen; }

    // For a 50-high row the picture side is 2/5 of 50, which is 20, centred at y 15. The field
    // starts at 42 and is 270 wide, leaving 8 at the right. The equal cacheKey shows the shown
    // image shares the pixmap data handed in. The row's background is clear.
    void aPictureRowPlacesASquareOfTwoFifthsOfTheHeight() {
        auto* row = new ImportView(screen);
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        row->setFrame(QRectF(0, 100, 320, 50), picture, "手机号");
        QCOMPARE(row->geometry(), QRect(0, 100, 320, 50));
        // 12.5 lands on the nearest whole point
        QCOMPARE(row->leftImageView()->geometry(), QRect(13, 15, 20, 20));
        QCOMPARE(row->leftImageView()->image().cacheKey(), picture.cacheKey());
        QCOMPARE(row->textField()->geometry(), QRect(42, 0, 270, 50));
        QCOMPARE(row->textField()->placeholderText(), QStringLiteral("手机号"));
        QCOMPARE(row->backgroundColor().alpha(), 0);
    }

    // The caption spans x 10 to 90 and the field starts at 80, so they overlap by ten. The field
    // runs to 310 with its text right-aligned, and the row is white.
    void aCaptionRowOverlapsItsFieldByTen() {
        auto* row = new ImportView(screen);
        row->setFrame(QRectF(0, 0, 320, 45), "姓名", "请输入");
        QCOMPARE(row->leftLabel()->geometry(), QRect(10, 0, 80, 45));
        QCOMPARE(row->leftLabel()->text(), QStringLiteral("姓名"));
        QCOMPARE(row->leftLabel()->font().pixelSize(), 17);
        QCOMPARE(row->textField()->geometry(), QRect(80, 0, 230, 45));
        QVERIFY(row->textField()->alignment() & Qt::AlignRight);
        QCOMPARE(row->backgroundColor(), QColor(Qt::white));
    }

    // In a 300-wide row the field is inset 10 on each side, giving 280. It takes digits only, and
    // text() and setText both go through the field.
    void aPlainRowTakesDigitsAcrossTheRow() {
        auto* row = new ImportView(screen);
        row->setFrame(QRectF(0, 0, 300, 40), "验证码");
        row->show();
        QCOMPARE(row->textField()->geometry(), QRect(10, 0, 280, 40));
        QVERIFY(row->textField()->inputMethodHints() & Qt::ImhDigitsOnly);
        QVERIFY(Ui::type(row->textField(), "1234"));
        QCOMPARE(row->text(), QStringLiteral("1234"));
        row->setText("99");
        QCOMPARE(row->textField()->text(), QStringLiteral("99"));
    }

    // A second setFrame adds a new field and caption beside the first ones. The QPointer would
    // turn null if the first field had been deleted.
    void aSecondBuildAddsBesideTheFirst() {
        auto* row = new ImportView(screen);
        row->setFrame(QRectF(0, 0, 320, 45), "甲", "一");
        QPointer<MYTextField> first = row->textField();
        row->setFrame(QRectF(0, 0, 320, 45), "乙", "二");
        QVERIFY(first);
        QVERIFY(row->textField() != first);
        QCOMPARE(row->findChildren<MYTextField*>().size(), 2);
        QCOMPARE(row->findChildren<MYLabel*>().size(), 2);
    }

    // Secure text switches the echo to password. The keyboard hint reaches the field, and setFont
    // reaches the caption.
    void settingsReachTheFieldAndTheCaption() {
        auto* row = new ImportView(screen);
        row->setFrame(QRectF(0, 0, 320, 45), "密码", "");
        row->setSecureText(true);
        QCOMPARE(row->textField()->echoMode(), QLineEdit::Password);
        row->setKeyboardType(Qt::ImhDigitsOnly);
        QVERIFY(row->textField()->inputMethodHints() & Qt::ImhDigitsOnly);
        QFont big;
        big.setPixelSize(21);
        row->setFont(big);
        QCOMPARE(row->leftLabel()->font().pixelSize(), 21);
    }

    // Builders 0, 1 and 2 pick the plain, caption and picture forms of setFrame.
    void returnClosesTheKeyboardInEveryRow_data() {
        QTest::addColumn<int>("builder");
        QTest::newRow("plain") << 0;
        QTest::newRow("caption") << 1;
        QTest::newRow("picture") << 2;
    }
    void returnClosesTheKeyboardInEveryRow() {
        QFETCH(int, builder);
        auto* row = new ImportView(screen);
        const QRectF frame(0, 0, 320, 50);
        if (builder == 0) {
            row->setFrame(frame, "");
        } else if (builder == 1) {
            row->setFrame(frame, "名", "");
        } else {
            row->setFrame(frame, QPixmap(4, 4), "");
        }
        row->show();
        // Typing starts editing, and Return must end it whichever builder made the row.
        QVERIFY(Ui::type(row->textField(), "ab"));
        QVERIFY(row->textField()->isEditing());
        QTest::keyClick(row->textField(), Qt::Key_Return);
        QVERIFY(!row->textField()->isEditing());
    }

    // At height 45, setCorner gives radius 5, a 1-wide border and a border colour at 30% alpha.
    // setMyCorner then sets the radius to 2.
    void cornersFollowTheHeight() {
        auto* row = new ImportView(screen);
        row->setFrame(QRectF(0, 0, 320, 45), "名", "");
        row->setCorner();
        QCOMPARE(row->cornerRadius(), 5.0);
        QCOMPARE(row->borderWidth(), 1.0);
        QCOMPARE(qRound(row->borderColor().alphaF() * 100), 30);
        row->setMyCorner();
        QCOMPARE(row->cornerRadius(), 2.0);
    }

    // setTitle gives the caption radius 5 and centred text. One tap calls the added target exactly
    // once.
    void aCaptionTapSendsItsAction() {
        auto* label = new MYLabel(screen);
        label->setTitle("选择", QRectF(10, 10, 80, 40));
        QCOMPARE(label->cornerRadius(), 5.0);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        label->show();
        int taps = 0;
        label->addTarget(this, [&taps] { ++taps; });
        QVERIFY(Ui::tap(label));
        QCOMPARE(taps, 1);
    }

    // getInstance returns the same object each time. Showing its notice and answering it leaves no
    // alert up.
    void theVersionNoticeDoesNothing() {
        YMVersion& version = YMVersion::getInstance();
        QCOMPARE(&YMVersion::getInstance(), &version);
        version.showAlterView();
        version.alertViewClickedButtonAtIndex(0);
        QVERIFY(Ui::alerts().isEmpty());
    }

private:
    QWidget* screen = nullptr;
};

QTEST_MAIN(FormRowsTest)
#include "tst_form_rows.moc"
