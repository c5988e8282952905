// The application's states and the delegate callbacks each move sends; addresses handed to the system.
#include "platform/Application.h"

#include <QtTest>

using platform::Application;
using State = platform::Application::State;

namespace {
class Listener : public platform::ApplicationDelegate {
public:
    QStringList heard;
    bool didFinishLaunching() override {
        heard.append("launched");
        return true;
    }
    void didBecomeActive() override { heard.append("active"); }
    void willResignActive() override { heard.append("resign"); }
    void didEnterBackground() override { heard.append("background"); }
    void willEnterForeground() override { heard.append("foreground"); }
};

State parse(const QString& s) {
    return s == "active" ? State::Active : s == "inactive" ? State::Inactive : State::Background;
}
} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

    Listener listener;

private slots:
    void init() {
        Application::shared().setDelegate(nullptr);
        Application::shared().setState(State::Inactive);
        Application::shared().setDelegate(&listener);
        listener.heard.clear();
    }
    void cleanup() { Application::shared().setDelegate(nullptr); }

    void eachMoveSendsItsCallbacks_data() {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("heard");

        QTest::newRow("launch") << QStringList{"launch"} << QStringList{"launched", "active"};
        QTest::newRow("to the background and back")
            << QStringList{"active", "background", "active"}
            << QStringList{"active", "resign", "background", "foreground", "active"};
        QTest::newRow("back from the background through inactive")
            << QStringList{"active", "background", "inactive", "active"}
            << QStringList{"active", "resign", "background", "foreground", "active"};
        QTest::newRow("a call comes in and goes")
            << QStringList{"active", "inactive", "active"} << QStringList{"active", "resign", "active"};
        QTest::newRow("inactive to the background") << QStringList{"active", "inactive", "background"}
                                                    << QStringList{"active", "resign", "background"};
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
        QVERIFY(!app.openURL(QUrl()));
        QCOMPARE(app.openedURLs(),
                 (QList<QUrl>{QUrl("tel:4008001234"), QUrl("https://www.example.com/help")}));
    }
};

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
