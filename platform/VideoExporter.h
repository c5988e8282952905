#pragma once

#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QTimer>

#include <memory>

namespace platform {

// Exports a movie clip to an MPEG-4 file for sending, in the background: the screen stays responsive,
// progress is reported, and the export ends within a time limit. Only a completed export leaves a file;
// a failed, cancelled or timed-out one leaves nothing at the target. This desktop stand-in takes clips that
// are already MPEG-4 (the camera's own format) and writes them out in slices; anything else fails.
class VideoExporter : public QObject {
    Q_OBJECT
public:
    enum class Status { Waiting, Exporting, Completed, Failed, Cancelled };

    VideoExporter(const QString& source, const QString& target, QObject* parent = nullptr);
    ~VideoExporter() override;

    // 60 s unless set; an export still running then fails.
    void setTimeLimitMs(int ms) { m_timeLimitMs = ms; }
    // How much is written per step of the event loop (test seam: small slices make a slow export).
    void setSliceBytes(qint64 bytes) { m_sliceBytes = std::max<qint64>(1, bytes); }

    void start();
    void cancel();

    Status status() const { return m_status; }
    double progress() const { return m_progress; }
    QString errorString() const { return m_error; }
    QString target() const { return m_targetPath; }

    // Whether the file starts as an MPEG-4 file does (an "ftyp" box first).
    static bool isMpeg4(const QString& path);

signals:
    void progressChanged(double progress);
    void finished(platform::VideoExporter::Status status);

private:
    void step();
    void finish(Status status, const QString& error = QString());

    QString m_sourcePath;
    QString m_targetPath;
    QFile m_source;
    std::unique_ptr<QSaveFile> m_target;
    QTimer m_stepTimer;
    QTimer m_limitTimer;
    int m_timeLimitMs = 60000;
    qint64 m_sliceBytes = 256 * 1024;
    Status m_status = Status::Waiting;
    double m_progress = 0;
    QString m_error;
};

} // namespace platform
