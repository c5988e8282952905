#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QImage;

namespace platform {

// Reads the bar and QR codes in camera frames, like the phone's metadata output: QR, Code 128, EAN-8,
// UPC-E, Code 39 (also with its mod 43 check character), PDF417, Aztec, Code 93 and EAN-13. A frame
// source (a camera, or a test) hands it frames; while it runs, a frame with at least one code reports the
// codes' texts exactly as encoded.
class CodeScanner : public QObject {
    Q_OBJECT
public:
    explicit CodeScanner(QObject* parent = nullptr);

    // The texts of every code in the frame, in the reader's order; empty when there is none.
    static QStringList decode(const QImage& frame);

    void startRunning() { m_running = true; }
    void stopRunning() { m_running = false; }
    bool isRunning() const { return m_running; }

    // One frame from the source; ignored while stopped.
    void processFrame(const QImage& frame);

signals:
    void codesRead(const QStringList& texts);

private:
    bool m_running = false;
};

} // namespace platform
