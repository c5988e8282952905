// The web view loads a page and says so to its delegate, also when the page cannot be had.
#include "platform/WebView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QtTest>

namespace {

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
    // The web engine shares its GL contexts; the attribute must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview.moc"
