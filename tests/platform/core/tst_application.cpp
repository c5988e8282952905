// The application's states and the delegate callbacks each move sends; addresses handed to the system.
#include "platform/Application.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using platform::Application;
using State = platform::Application::State;

namespace {
// Records each delegate callback as a short word, in order.
class Listener : public platform::ApplicationDelegate {
public:
    QStringList heard;
    // Returns true so that launch reports success.
    bool didFinishLaunching() override {
        heard.append("launched");
        return true;
    }
    void didBecomeActive() override { heard.append("active"); }
    void willResignActive() override { heard.append("resign"); }
    void didEnterBackground() override { heard.append("background"); }
    void willEnterForeground() override { heard.append("foreground"); }
};

// Stands for the desktop's program for an address.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    // Every URL handed here through QDesktopServices, in order.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// An xdg-mime that answers only once the test lets it (a file "go" beside it), naming a program or none.
bool writeSlowMime(const QString& folder, bool named) {
    QFile script(folder + QStringLiteral("/xdg-mime"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nn=0\nwhile [ ! -e '" + QFile::encodeName(folder) +
                 "/go' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n" +
                 (named ? "echo handler.desktop\n" : "exit 1\n"));
    script.close();
    // The owner needs execute permission, so the script can run when found on PATH.
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

State parse(const QString& s) {
    // Anything other than "active" or "inactive" parses as Background.
    return s == "active" ? State::Active : s == "inactive" ? State::Inactive : State::Background;
}
} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

    Listener listener;

private slots:
    void init() {
        // The delegate is detached before the state reset, so putting the state back to Inactive
        // sends the listener nothing.
        Application::shared().setDelegate(nullptr);
        Application::shared().setState(State::Inactive);
        Application::shared().setDelegate(&listener);
        listener.heard.clear();
    }
    void cleanup() { Application::shared().setDelegate(nullptr); }

    void eachMoveSendsItsCallbacks_data() {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("heard");

        // A launch sends "launched" and then "active".
        QTest::newRow("launch") << QStringList{"launch"} << QStringList{"launched", "active"};
        QTest::newRow("to the background and back")
            << QStringList{"active", "background", "active"}
            << QStringList{"active", "resign", "background", "foreground", "active"};
        // Going through inactive on the way back still gives one "foreground", with no extra
        // "resign".
        QTest::newRow("back from the background through inactive")
            << QStringList{"active", "background", "inactive", "active"}
            << QStringList{"active", "resign", "background", "foreground", "active"};
        QTest::newRow("a call comes in and goes")
            << QStringList{"active", "inactive", "active"} << QStringList{"active", "resign", "active"};
        QTest::newRow("inactive to the background") << QStringList{"active", "inactive", "background"}
                                                    << QStringList{"active", "resign", "background"};
        // Setting the current state again sends nothing.
        QTest::newRow("the same state twice") << QStringList{"active", "active"} << QStringList{"active"};
    }

    void eachMoveSendsItsCallbacks() {
        QFETCH(QStringList, moves);
        QFETCH(QStringList, heard);

        for (const QString& move : moves) {
            if (move == "launch")
                QVERIFY(Application::shared().launch());
            else
                Application::shared().setState(parse(move));
        }
        QCOMPARE(listener.heard, heard);
    }

    void addressesAreRecorded() {
        Application& app = Application::shared();
        app.clearOpenedURLs();
        QVERIFY(app.openURL(QUrl("tel:4008001234")));
        QVERIFY(app.openURL(QUrl("https://www.example.com/help")));
        // An empty URL is refused and is not recorded.
        QVERIFY(!app.openURL(QUrl()));
        QCOMPARE(app.openedURLs(),
                 (QList<QUrl>{QUrl("tel:4008001234"), QUrl("https://www.example.com/help")}));
    }

    // These texts come from Qt's own translations, expected in Chinese once they are installed.
    void qtsOwnDialogsSpeakChinese() {
        QVERIFY(Application::installQtTranslations());
        QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("打开"));
    }

    void whatTheDesktopCannotOpenIsCopiedAndSaid_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("toast");
        // For tel, sms and mailto only the address without its scheme is copied; a web address is
        // copied whole. Each scheme has its own toast text.
        QTest::newRow("phone") << QUrl("tel:4008001234") << false << "4008001234"
                               << "无法拨打电话，号码已复制：4008001234";
        QTest::newRow("message") << QUrl("sms:13800138000") << false << "13800138000"
                                 << "无法发送短信，号码已复制：13800138000";
        QTest::newRow("mail") << QUrl("mailto:doctor@example.com") << false << "doctor@example.com"
                              << "无法发送邮件，邮箱已复制：doctor@example.com";
        QTest::newRow("web") << QUrl("https://www.example.com/about") << false << "https://www.example.com/about"
                             << "无法打开网页，网址已复制：https://www.example.com/about";
        // When the desktop opens the URL, nothing is copied and no toast is shown.
        QTest::newRow("opened") << QUrl("tel:4008001234") << true << "" << "";
    }

    void whatTheDesktopCannotOpenIsCopiedAndSaid() {
        QFETCH(QUrl, url);
        QFETCH(bool, desktopOpens);
        QFETCH(QString, copied);
        QFETCH(QString, toast);
        platform::Window window(QRect(0, 0, 320, 568));
        window.show();
        Application& app = Application::shared();
        app.setKeyWindow(&window);
        QList<QUrl> handed;
        // The opener captures locals by reference and is replaced with an empty one before this
        // case returns.
        app.setDesktopOpener([&](const QUrl& u) {
            handed.append(u);
            return desktopOpens;
        });
        app.setHandsOverURLs(true);
        QGuiApplication::clipboard()->clear();

        // openURL returns true even when the desktop fails, because copying and the toast count as
        // handling the address.
        QVERIFY(app.openURL(url));
        QCOMPARE(handed, QList<QUrl>{url});
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(platform::Toast::shared().text(), toast);

        // Application and Toast are shared across cases, so each setting is put back here.
        platform::Toast::shared().close();
        app.setHandsOverURLs(false);
        app.setDesktopOpener({});
        app.setKeyWindow(nullptr);
    }

    // The desktop is asked in the background: openURL returns before it answers, so the window never waits
    // on it, and its answer still decides between handing the address over and copying it.
    void theDesktopIsAskedWithoutWaiting_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("a program named") << true;
        QTest::newRow("none named") << false;
    }
    void theDesktopIsAskedWithoutWaiting() {
        QFETCH(bool, named);
        QTemporaryDir bin;
        QVERIFY(writeSlowMime(bin.path(), named));
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // The temporary folder goes first on PATH, so its xdg-mime is found before any real one.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        qunsetenv("BROWSER");
        DesktopHandler handler;
        // tel URLs go to handler.open, which stands for the desktop program.
        QDesktopServices::setUrlHandler(QStringLiteral("tel"), &handler, "open");
        platform::Window window(QRect(0, 0, 320, 568));
        window.show();
        Application& app = Application::shared();
        app.setKeyWindow(&window);
        app.setHandsOverURLs(true);
        // The guard restores the settings even when a check returns early; BROWSER is set again
        // only if it had a value.
        const auto restore = qScopeGuard([&] {
            platform::Toast::shared().close();
            QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
            app.setHandsOverURLs(false);
            app.setKeyWindow(nullptr);
            qputenv("PATH", path);
            if (!browser.isEmpty())
                qputenv("BROWSER", browser);
        });
        QGuiApplication::clipboard()->clear();
        const QUrl url("tel:4008001234");

        const bool taken = app.openURL(url);
        // Read straight after openURL returns, while the script is still waiting for "go". Both
        // must still be empty, showing that openURL did not wait.
        const QString toastOnReturn = platform::Toast::shared().text();
        const QList<QUrl> handedOnReturn = handler.opened;
        // Creating "go" lets the script answer.
        QVERIFY(QFile(bin.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly));
        if (named) {
            // QTRY_COMPARE keeps running the event loop until the answer takes effect or the
            // default timeout passes.
            QTRY_COMPARE(handler.opened, QList<QUrl>{url});
            QCOMPARE(platform::Toast::shared().text(), QString());
        } else {
            QTRY_COMPARE(platform::Toast::shared().text(), QStringLiteral("无法拨打电话，号码已复制：4008001234"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4008001234"));
            QVERIFY(handler.opened.isEmpty());
        }
        QVERIFY(taken);
        QCOMPARE(toastOnReturn, QString());
        QVERIFY(handedOnReturn.isEmpty());
    }
};

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
