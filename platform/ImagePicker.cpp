#include "platform/ImagePicker.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
std::optional<QImage> g_nextPick;
bool g_cameraAvailable = false;
} // namespace

bool ImagePicker::isSourceTypeAvailable(Source source) {
    return source == Source::PhotoLibrary || g_cameraAvailable;
}

void ImagePicker::setNextPick(const QImage& image) {
    g_nextPick = image;
}

void ImagePicker::setCameraAvailable(bool available) {
    g_cameraAvailable = available;
}

void ImagePicker::pick(Source source, QObject* context, Done done) {
    if (!context || !done)
        return;
    QPointer<QObject> guard(context);
    if (g_nextPick) {
        const QImage image = *g_nextPick;
        g_nextPick.reset();
        QTimer::singleShot(0, context, [done, image] { done(image); });
        return;
    }
    if (!isSourceTypeAvailable(source)) {
        QTimer::singleShot(0, context, [done] { done(QImage()); });
        return;
    }
    auto* dialog = new QFileDialog(nullptr, QObject::tr("选择图片"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QObject::tr("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, guard, done](int result) {
        const QStringList files = dialog->selectedFiles();
        if (!guard)
            return;
        done(result == QDialog::Accepted && !files.isEmpty() ? QImageReader(files.first()).read() : QImage());
    });
    dialog->open();
}

} // namespace platform
