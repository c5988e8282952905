// The web view loads a page and says so to its delegate, also when the page cannot be had.
#include "platform/WebView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QtTest>

#include <unistd.h>

namespace {

// Lines the web module logs about the engine's sandbox (the engine's own listing of its flags aside).
QStringList sandboxLines;
QtMessageHandler previousHandler = nullptr;
void recordSandboxLines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && qstrcmp(context.category, "mdv.webengine") == 0 && text.contains(QLatin1String("sandbox")))
        sandboxLines << text;
    previousHandler(type, context, text);
}

class Recorder : public QObject, public platform::WebViewDelegate {
public:
    void webViewDidStartLoad(platform::WebView*) override { ++started; }
    void webViewDidFinishLoad(platform::WebView*) override { ++finished; }
    void didFailLoadWithError(platform::WebView*, const QString& error) override { failures << error; }
    int started = 0;
    int finished = 0;
    QStringList failures;
};

} // namespace

class WebViewTest : public QObject {
    Q_OBJECT
private slots:
    // Over QtTest's own handler, which the test run installs.
    void initTestCase() { previousHandler = qInstallMessageHandler(recordSandboxLines); }

    void loadsAPage() {
        QTemporaryDir dir;
        QFile page(dir.filePath("terms.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>服务条款 terms</p></body></html>");
        page.close();

        platform::WebView view;
        view.resize(320, 480);
        view.show();
        Recorder recorder;
        view.setDelegate(&recorder);
        const QUrl url = QUrl::fromLocalFile(page.fileName());
        view.loadRequest(url);
        QCOMPARE(view.requestedUrl(), url);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.finished, 1, 30000);
        QCOMPARE(recorder.started, 1);
        QVERIFY(recorder.failures.isEmpty());
        QString text;
        view.pagePlainText([&](const QString& t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(text.contains("服务条款 terms"), 10000);
    }

    // Run as root with nobody turning the sandbox off beforehand (main clears the variable): the engine would
    // end the process; the web module turns the sandbox off itself, says so once, and pages still load.
    void loadsPagesAsRootWithoutBeingToldToDropTheSandbox() {
        QTemporaryDir dir;
        QFile page(dir.filePath("report.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>月报 report</p></body></html>");
        page.close();
        for (int i = 0; i < 2; ++i) {
            platform::WebView view;
            view.resize(320, 480);
            view.show();
            Recorder recorder;
            view.setDelegate(&recorder);
            view.loadRequest(QUrl::fromLocalFile(page.fileName()));
            QTRY_COMPARE_WITH_TIMEOUT(recorder.finished, 1, 30000);
            QVERIFY(recorder.failures.isEmpty());
        }
        if (geteuid() != 0) {
            QVERIFY(sandboxLines.isEmpty());
            QSKIP("not run as root: the sandbox stays on");
        }
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
        QCOMPARE(sandboxLines.size(), 1);
    }

    void reportsAPageThatCannotLoad() {
        // A port nobody listens on.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();

        platform::WebView view;
        view.resize(320, 480);
        view.show();
        Recorder recorder;
        view.setDelegate(&recorder);
        view.loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/sc/common/html/policy_msg.html").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.failures.size(), 1, 30000);
        QCOMPARE(recorder.finished, 0);
    }
};

int main(int argc, char** argv) {
    // The web module prepares the engine itself (sandbox, shared contexts), as in the application: nothing
    // is set for it here, whatever the calling environment holds.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview.moc"
