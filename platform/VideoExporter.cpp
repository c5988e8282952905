/*
 * Copies the source to the target through a QSaveFile, one slice per pass of a zero-interval
 * timer, so the event loop keeps running between slices, and a single-shot timer bounds the whole
 * run. start moves Waiting to Exporting, and step writes slices and commits at the end. Every end,
 * including failures found by start, goes through finish, which acts only from Waiting or
 * Exporting, so the first end wins and later ones are ignored.
 */
#include "platform/VideoExporter.h"

#include <QDebug>

namespace platform {

VideoExporter::VideoExporter(const QString& source, const QString& target, QObject* parent)
    : QObject(parent), m_sourcePath(source), m_targetPath(target), m_source(source) {
    // Interval 0: the timer fires on each pass of the event loop, giving one step per pass.
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, &VideoExporter::step);
    m_limitTimer.setSingleShot(true);
    connect(&m_limitTimer, &QTimer::timeout, this, [this] { finish(Status::Failed, QStringLiteral("timeout")); });
}

VideoExporter::~VideoExporter() {
    if (m_target)
        m_target->cancelWriting();
}

bool VideoExporter::isMpeg4(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    // Bytes 0 to 3 hold the first box's size and 4 to 7 its type. A file shorter than 12 bytes is
    // refused.
    return head.size() == 12 && head.mid(4, 4) == "ftyp";
}

void VideoExporter::start() {
    if (m_status != Status::Waiting)
        return;
    m_status = Status::Exporting;
    if (!isMpeg4(m_sourcePath)) {
        // Reported from the event loop like every other end.
        QTimer::singleShot(0, this, [this] { finish(Status::Failed, QStringLiteral("not an MPEG-4 movie")); });
        return;
    }
    m_target = std::make_unique<QSaveFile>(m_targetPath);
    if (!m_source.open(QIODevice::ReadOnly) || !m_target->open(QIODevice::WriteOnly)) {
        QTimer::singleShot(0, this, [this] { finish(Status::Failed, QStringLiteral("cannot open the files")); });
        return;
    }
    m_limitTimer.start(m_timeLimitMs);
    m_stepTimer.start();
}

void VideoExporter::cancel() {
    if (m_status == Status::Waiting || m_status == Status::Exporting)
        finish(Status::Cancelled);
}

void VideoExporter::step() {
    const QByteArray slice = m_source.read(m_sliceBytes);
    if (!slice.isEmpty() && m_target->write(slice) != slice.size()) {
        finish(Status::Failed, m_target->errorString());
        return;
    }
    // The floor of 1 keeps an empty source from dividing by zero. An empty file reads nothing, is
    // at its end, and completes with progress 0. A 1 MiB file in 256 KiB slices reports 0.25, 0.5,
    // 0.75 and 1.0, completing on the fourth step.
    const qint64 size = std::max<qint64>(1, m_source.size());
    m_progress = double(m_source.pos()) / double(size);
    emit progressChanged(m_progress);
    if (m_source.atEnd()) {
        if (!m_target->commit()) {
            finish(Status::Failed, m_target->errorString());
            return;
        }
        // Released after the commit, so finish does not call cancelWriting on a file already in
        // place.
        m_target.reset();
        finish(Status::Completed);
    }
}

void VideoExporter::finish(Status status, const QString& error) {
    if (m_status != Status::Exporting && m_status != Status::Waiting)
        return;
    m_stepTimer.stop();
    m_limitTimer.stop();
    m_source.close();
    if (m_target) {
        m_target->cancelWriting();
        m_target.reset();
    }
    m_status = status;
    m_error = error;
    qDebug().noquote() << (status == Status::Completed   ? QStringLiteral("completed.")
                           : status == Status::Cancelled ? QStringLiteral("cancelled.")
                                                         : QStringLiteral("failed, error:%1.").arg(error));
    emit finished(status);
}

} // namespace platform
