/*
 * Hands back one chosen file path later, from the event loop. A path set by a test is answered
 * through a zero-delay timer. Otherwise a file dialog opens without blocking and deletes itself
 * when it closes.
 */
#include "platform/MediaPicker.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
std::optional<QString> g_nextPick;
} // namespace

void MediaPicker::setNextPick(const QString& path) {
    g_nextPick = path;
}

void MediaPicker::pick(QObject* context, Done done) {
    if (!context || !done)
        return;
    if (g_nextPick) {
        // Taken and cleared in one step, so a set path answers only this pick.
        const QString path = *std::exchange(g_nextPick, std::nullopt);
        QTimer::singleShot(0, context, [done, path] { done(path); });
        return;
    }
    QPointer<QObject> guard(context);
    auto* dialog = new QFileDialog(nullptr, QObject::tr("拍摄"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QObject::tr("照片和视频 (*.jpg *.jpeg *.png *.mp4 *.m4v *.mov)"));
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, guard, done](int result) {
        const QStringList files = dialog->selectedFiles();
        // A cancelled dialog, or one closed with nothing selected, gives an empty path.
        if (guard)
            done(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->open();
}

} // namespace platform
