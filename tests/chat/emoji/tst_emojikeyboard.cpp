// The emoji keyboard: its keys and pages, and what its delegate hears.
#include "chat/emoji/CustomEmojiView.h"
#include "platform/Button.h"
#include "platform/ViewController.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScrollView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QtTest>

using testsupport::Ui;

namespace {

// Same one-code-point helper: above U+FFFF the result is a surrogate pair.
QString cp(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

// Records each delegate call as a string in call order, so a case can compare the whole sequence
// at once.
class Listener : public QObject, public CustomEmojiViewDelegate {
public:
    void emojiBtnInput(int keyId) override { calls << QStringLiteral("key %1").arg(keyId); }
    void backspaceText() override { calls << QStringLiteral("delete"); }
    void emojiSendBtn(platform::Button*) override { calls << QStringLiteral("send"); }
    QStringList calls;
};

} // namespace

class EmojiKeyboardTest : public QObject {
    Q_OBJECT

private:
    testsupport::WindowFixture m_window;
    CustomEmojiView* m_keyboard = nullptr;

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }

    void init() {
        auto* screen = new platform::ViewController;
        QVERIFY(m_window.open(screen));
        // The keyboard is one shared instance, so each case reparents it into the new screen. Its
        // delegate survives from case to case unless it is set again.
        m_keyboard = &CustomEmojiView::shardInstance();
        m_keyboard->setParent(screen->view());
        m_keyboard->move(0, 200);
        m_keyboard->show();
        Ui::processEvents();
    }

    void cleanup() { m_window.close(); }

    void keysAndPages() {
        // The keyboard is 320 by 216. Keys are indexed across pages from 0 to 170, and index 171
        // yields no button.
        QCOMPARE(m_keyboard->size(), QSize(320, 216));
        QCOMPARE(m_keyboard->keyButton(0)->text(), cp(0x1F604));
        QCOMPARE(m_keyboard->keyButton(50)->text(), m_keyboard->keyButton(1)->text());
        QCOMPARE(m_keyboard->keyButton(168)->text(), cp(0xE24E));
        QVERIFY(!m_keyboard->keyButton(171));
        // The seventh page: nine keys, first row full, second row columns 0 and 1.
        QCOMPARE(m_keyboard->keyButton(162)->geometry(), QRect(6 * 320 + 20, 15, 40, 30));
        // Layout: each page is 320 wide, and page n starts at x = n * 320. Columns are 40 wide
        // from x = 20, giving 7 per row. Rows start at y = 15 and lie 40 apart. Key 170 is
        // therefore row 2, column 1 of the seventh page: x = 1920 + 20 + 40, y = 55.
        QCOMPARE(m_keyboard->keyButton(170)->geometry(), QRect(6 * 320 + 20 + 40, 55, 40, 30));
        // The delete key sits in the last place of the page.
        QCOMPARE(m_keyboard->keyButton(26)->geometry(), QRect(20 + 5 * 40, 135, 40, 30));

        // The page control may follow the swipe only after scrolling ends, so the case waits for
        // it rather than checking at once.
        m_keyboard->pageScroll()->swipeToPage(1);
        QVERIFY(Ui::waitFor([&] { return m_keyboard->pageControl()->currentPage() == 1; }));
    }

    void delegateHearsTheKeys() {
        Listener listener;
        m_keyboard->setDelegate(&listener);
        // Taps go through the real buttons, so the delegate hears them in tap order: key, then
        // delete, then send.
        QVERIFY(Ui::tap(m_keyboard->keyButton(0)));
        QVERIFY(Ui::tap(Ui::byName(m_keyboard, QStringLiteral("emojiDelete0"))));
        QVERIFY(Ui::tap(Ui::byName(m_keyboard, QStringLiteral("emojiSend"))));
        QCOMPARE(listener.calls, (QStringList{"key 0", "delete", "send"}));

        // Without a delegate the keys do nothing.
        m_keyboard->setDelegate(nullptr);
        // With the delegate cleared, the tap must add no call. The shared keyboard also stops
        // pointing at the local listener, which dies at the end of this case.
        QVERIFY(Ui::tap(m_keyboard->keyButton(3)));
        QCOMPARE(listener.calls.size(), 3);
    }
};

QTEST_MAIN(EmojiKeyboardTest)
#include "tst_emojikeyboard.moc"
