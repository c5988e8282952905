// The baseline of the start-up benchmark: a bare Qt Widgets program that paints one label and quits.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

namespace {
class QuitOnPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Ends the process as soon as this frame is done, before any work queued behind it.
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("欢迎"));
    label.resize(320, 568);
    QuitOnPaint quitter;
    label.installEventFilter(&quitter);
    label.show();
    return app.exec();
}
