// The baseline of the start-up benchmark: a bare Qt Widgets program that paints one label and quits.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {
class QuitOnPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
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
