// The growing text input: from one line up to its limit as text is typed, back down as it is deleted, and
// a return key that sends instead of breaking the line.
#include "platform/GrowingTextView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QSignalSpy>
#include <QtTest>

using platform::GrowingTextView;
using testsupport::Ui;

class GrowingTextViewTest : public QObject {
    Q_OBJECT

private:
    testsupport::WindowFixture m_window;
    // Rebuilt in each init on a new screen's view, and gone when cleanup closes the window.
    GrowingTextView* m_input = nullptr;

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        auto* screen = new platform::ViewController;
        QVERIFY(m_window.open(screen));
        m_input = new GrowingTextView(screen->view());
        m_input->setGeometry(10, 100, 200, 30);
        m_input->setMaximumNumberOfLines(4);
        m_input->show();
        // Clearing the text and processing events lets the height settle at one line before any
        // check.
        m_input->setText(QString());
        Ui::processEvents();
    }

    void cleanup() { m_window.close(); }

    void growsUpToItsLimitAndShrinksBack() {
        // With empty text, the fitting height is one line's height.
        const int oneLine = m_input->fittingHeight();
        QCOMPARE(m_input->height(), oneLine);
        QSignalSpy heights(m_input, &GrowingTextView::willChangeHeight);

        QVERIFY(Ui::type(m_input, QString(30, QLatin1Char('m'))));
        const int grown = m_input->height();
        QVERIFY(grown > oneLine);
        QVERIFY(!heights.isEmpty());
        // willChangeHeight carries the new height as its first argument.
        QCOMPARE(heights.last().first().toInt(), grown);

        // Far more text stops at four lines.
        m_input->setText(QString(2000, QChar(0x836F)));
        const int limit = m_input->height();
        QVERIFY(limit > grown);
        // Doubling the text leaves the height at the four-line cap set in init.
        m_input->setText(QString(4000, QChar(0x836F)));
        QCOMPARE(m_input->height(), limit);

        m_input->setText(QStringLiteral("短"));
        QCOMPARE(m_input->height(), oneLine);
    }

    void returnSendsWhenAsked_data() {
        QTest::addColumn<bool>("sends");
        QTest::newRow("send key") << true;
        QTest::newRow("new line") << false;
    }

    void returnSendsWhenAsked() {
        QFETCH(bool, sends);
        m_input->setReturnKeySends(sends);
        QSignalSpy returns(m_input, &GrowingTextView::returnPressed);
        QVERIFY(Ui::type(m_input, QStringLiteral("你好")));
        QTest::keyClick(m_input, Qt::Key_Return);
        QCOMPARE(returns.size(), sends ? 1 : 0);
        QCOMPARE(m_input->text(), sends ? QStringLiteral("你好") : QStringLiteral("你好\n"));
        // In send mode, return inserted nothing, so this removes the last typed character.
        // Otherwise it removes the newline.
        m_input->deleteBackward();
        QCOMPARE(m_input->text(), sends ? QStringLiteral("你") : QStringLiteral("你好"));
    }
};

QTEST_MAIN(GrowingTextViewTest)
#include "tst_growingtextview.moc"
