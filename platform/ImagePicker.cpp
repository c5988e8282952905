#include "platform/ImagePicker.h"

#include "platform/Application.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
std::optional<ImagePicker::Picked> g_nextPick;
bool g_cameraAvailable = false;
} // namespace

bool ImagePicker::isSourceTypeAvailable(Source source) {
    return source == Source::PhotoLibrary || g_cameraAvailable;
}

void ImagePicker::setNextPick(const QImage& image, const QString& filePath) {
    g_nextPick = Picked{image, filePath};
}

void ImagePicker::setCameraAvailable(bool available) {
    g_cameraAvailable = available;
}

void ImagePicker::pick(Source source, QObject* context, Done done) {
    if (!done)
        return;
    pickWithFile(source, context, [done](const Picked& picked) { done(picked.image); });
}

void ImagePicker::pickWithFile(Source source, QObject* context, DoneWithFile done) {
    if (!context || !done)
        return;
    QPointer<QObject> guard(context);
    // The picker covers the screen, as on the phone: the field being edited gives up its keyboard and bar.
    Window* window = Application::shared().keyWindow();
    TextField::resignAllUnder(window);
    if (g_nextPick) {
        const Picked picked = *g_nextPick;
        g_nextPick.reset();
        QTimer::singleShot(0, context, [done, picked] { done(picked); });
        return;
    }
    if (!isSourceTypeAvailable(source)) {
        QTimer::singleShot(0, context, [done] { done(Picked()); });
        return;
    }
    auto* dialog = new QFileDialog(window, QObject::tr("选择图片"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QObject::tr("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (window) {
        // Qt's own dialog, so that it can be laid over the phone window at the window's size: a file list
        // fits there, the side bar of places does not.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setViewMode(QFileDialog::List);
        if (auto* places = dialog->findChild<QWidget*>(QStringLiteral("sidebar")))
            places->hide();
        dialog->setFixedSize(window->size());
        dialog->move(window->mapToGlobal(QPoint(0, 0)));
    }
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, guard, done](int result) {
        const QStringList files = dialog->selectedFiles();
        if (!guard)
            return;
        if (result != QDialog::Accepted || files.isEmpty()) {
            done(Picked());
            return;
        }
        done(Picked{QImageReader(files.first()).read(), files.first()});
    });
    dialog->open();
    if (window) {
        // The desktop's frame goes round the dialog: the frame, not only its inside, fits the window.
        const QSize frame = dialog->frameGeometry().size() - dialog->size();
        dialog->setFixedSize(window->size() - frame);
        dialog->move(window->mapToGlobal(QPoint(0, 0)));
    }
}

} // namespace platform
