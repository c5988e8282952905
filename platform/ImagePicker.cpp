#include "platform/ImagePicker.h"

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
    auto* dialog = new QFileDialog(nullptr, QObject::tr("选择图片"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QObject::tr("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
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
}

} // namespace platform
