// The test finger: it taps only what a person can reach, and types any text.
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using testsupport::Ui;

// Each case taps or types through the Ui helper on a widget placed on a fresh window's root view;
// refusals must come with a warning naming the widget and the reason.
class UiTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    // The root controller's view; it and the button are set anew by init for each case.
    QWidget* screen = nullptr;
    QPushButton* button = nullptr;

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    // Each case opens a new window and puts a button named 'sure' at 100,300 on its view; that
    // class and name begin every warning Ui::tap gives when it refuses.
    void init() {
        auto* root = new platform::ViewController;
        QVERIFY(window.open(root));
        screen = root->view();
        button = new QPushButton(QStringLiteral("确定"), screen);
        button->setObjectName(QStringLiteral("sure"));
        button->setGeometry(100, 300, 120, 40);
        button->show();
    }

    // Closing the window after each case means init always starts from a new one.
    void cleanup() { window.close(); }

    void tapsOnlyWhatAPersonCanReach_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("tapped");
        // Empty when the tap goes through, so no warning is expected.
        QTest::addColumn<QString>("warning"); // what the refusal names
        QTest::newRow("in sight") << "" << true << "";
        // A label that is the button's own child covers it, yet still counts as the button, so the
        // tap goes through.
        QTest::newRow("its own label on top") << "label" << true << "";
        // Moved to 60 points from the right edge, part of the button still shows, which is enough
        // to tap.
        QTest::newRow("half outside its parent") << "half out" << true << "";
        QTest::newRow("under an overlay that lets touches through") << "glass" << true << "";
        // This cover spans the whole window and takes touches, so the warning names its class and
        // object name.
        QTest::newRow("under an overlay") << "overlay" << false << "covered by QWidget 'progressHUD'";
        // The blocking widget named is the box's child label, not the box that holds it.
        QTest::newRow("under a sibling's child") << "sibling" << false << "covered by QLabel 'toast'";
        QTest::newRow("outside its parent") << "out" << false << "outside what its parents show";
        QTest::newRow("hidden") << "hidden" << false << "not visible";
        QTest::newRow("disabled") << "disabled" << false << "disabled";
    }
    void tapsOnlyWhatAPersonCanReach() {
        QFETCH(QString, situation);
        QFETCH(bool, tapped);
        QFETCH(QString, warning);
        if (situation == "label") {
            auto* label = new QLabel(QStringLiteral("确定"), button);
            label->setGeometry(button->rect());
            label->show();
        } else if (situation == "half out") {
            button->move(screen->width() - 60, 300);
        } else if (situation == "glass" || situation == "overlay") {
            auto* cover = new QWidget;
            cover->setObjectName(QStringLiteral("progressHUD"));
            // The same full-window cover is made transparent to mouse events only in the "glass"
            // row, so one cover either lets the tap through or blocks it.
            cover->setAttribute(Qt::WA_TransparentForMouseEvents, situation == "glass");
            window->addOverlay(cover);
            cover->setGeometry(window->rect());
        } else if (situation == "sibling") {
            auto* box = new QWidget(screen);
            box->setGeometry(0, 280, screen->width(), 80);
            auto* toast = new QLabel(QStringLiteral("网络不给力"), box);
            toast->setObjectName(QStringLiteral("toast"));
            toast->setGeometry(0, 0, screen->width(), 80);
            box->show();
        } else if (situation == "out") {
            // The button is moved just below the bottom of the screen, where no parent shows it.
            button->move(10, screen->height() + 10);
        } else if (situation == "hidden") {
            button->hide();
        } else if (situation == "disabled") {
            button->setEnabled(false);
        }
        QSignalSpy clicked(button, &QPushButton::clicked);
        // ignoreMessage both silences and requires the warning: a refused tap that logs nothing,
        // or logs another reason, fails the case.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Ui::tap: QPushButton 'sure'.* " +
                                                                  QRegularExpression::escape(warning)));
        QCOMPARE(Ui::tap(button), tapped);
        // A refused tap must not click the button.
        QCOMPARE(clicked.count(), tapped ? 1 : 0);
    }

    void aTapGoesToWhatLiesAtThePoint() {
        // A tap on a row lands on the button in its middle, as a finger's would.
        auto* row = new QWidget(screen);
        row->setObjectName(QStringLiteral("row"));
        row->setGeometry(0, 100, screen->width(), 44);
        auto* inner = new QPushButton(QStringLiteral("删除"), row);
        // The inner button is centred across the row and 2 points down, so the row's centre falls
        // inside it.
        inner->setGeometry(row->rect().center().x() - 30, 2, 60, 40);
        row->show();
        QSignalSpy clicked(inner, &QPushButton::clicked);
        // A tap on the row presses at its centre, where the inner button lies.
        QVERIFY(Ui::tap(row));
        QCOMPARE(clicked.count(), 1);
    }

    void typesAnyText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "13800138000";
        QTest::newRow("Latin") << "Abc x.y@z";
        QTest::newRow("Chinese") << "张三丰";
        // The second character lies outside the basic plane, so it takes two UTF-16 units.
        QTest::newRow("beyond the basic plane") << "药💊";
    }
    void typesAnyText() {
        QFETCH(QString, text);
        auto* field = new QLineEdit(screen);
        field->setGeometry(10, 100, 200, 30);
        field->show();
        QVERIFY(Ui::type(field, text));
        QCOMPARE(field->text(), text);
        // Typing moves the focus to the field.
        QVERIFY(field->hasFocus());

        // A disabled field refuses typing with a warning and keeps its text.
        field->setEnabled(false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Ui::type: QLineEdit"));
        QVERIFY(!Ui::type(field, "1"));
        QCOMPARE(field->text(), text);
    }
};

QTEST_MAIN(UiTest)
#include "tst_ui.moc"
