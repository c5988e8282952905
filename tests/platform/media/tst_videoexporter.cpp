// Movie clips: picked as files, exported in the background with progress; only a finished export leaves a
// file.
#include "platform/MediaPicker.h"
#include "platform/VideoExporter.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using platform::MediaPicker;
using platform::VideoExporter;
using testsupport::Ui;

namespace {

// An MPEG-4 file as far as its first box goes, then filler.
QByteArray movieBytes(int size) {
    // The header is 4 + 8 + 12 = 24 bytes. A size below 24 still returns the whole header, because
    // the filler loop never runs.
    QByteArray bytes = QByteArray::fromHex("00000018") + "ftypmp42" + QByteArray(12, '\0');
    // Each filler byte is the running length mod 251, so content differs by position and a
    // byte-for-byte comparison catches a slice that is lost, repeated or out of place.
    while (bytes.size() < size)
        bytes += char(bytes.size() % 251);
    return bytes;
}

// Returns the path even if opening or writing failed. The QFile closes when it goes out of scope,
// so the bytes are on disk before anyone reads the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

class VideoExporterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }
    void init() { testsupport::PlatformEnvironment::resetCase(); }

    // The status is still Exporting right after start() returns and no finished signal has come
    // yet, so the export has to run later from the event loop that Ui::waitFor turns.
    void exportsInTheBackgroundWithProgress() {
        QTemporaryDir dir;
        const QByteArray bytes = movieBytes(100000);
        const QString source = writeFile(dir, "clip.mov", bytes);
        const QString target = dir.filePath("out.mp4");
        VideoExporter exporter(source, target);
        exporter.setSliceBytes(10000);
        QSignalSpy progress(&exporter, &VideoExporter::progressChanged);
        QSignalSpy finished(&exporter, &VideoExporter::finished);
        exporter.start();
        QCOMPARE(exporter.status(), VideoExporter::Status::Exporting); // not inside the call
        QVERIFY(finished.isEmpty());
        QVERIFY(Ui::waitFor([&] { return !finished.isEmpty(); }));
        QCOMPARE(exporter.status(), VideoExporter::Status::Completed);
        // 100000 bytes in slices of 10000 give ten progress emissions, one per slice, and the last
        // one carries 1.0.
        QCOMPARE(progress.size(), 10);
        QCOMPARE(progress.last().first().toDouble(), 1.0);
        QFile out(target);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), bytes);
    }

    void onlyAFinishedExportLeavesAFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("how"); // "cancel", "timeout" or "" (left to finish)
        // The expected status travels as an int and is compared against int(exporter.status()).
        QTest::addColumn<int>("status");
        QTest::newRow("not a movie") << QByteArray("plain text, no movie") << "" << int(VideoExporter::Status::Failed);
        QTest::newRow("empty file") << QByteArray() << "" << int(VideoExporter::Status::Failed);
        QTest::newRow("cancelled") << movieBytes(200000) << "cancel" << int(VideoExporter::Status::Cancelled);
        QTest::newRow("never ends in time") << movieBytes(2000000) << "timeout" << int(VideoExporter::Status::Failed);
    }

    // With one-byte slices the 200000-byte clip needs many steps, which leaves time to cancel once
    // progress passes zero. The 2000000-byte clip is expected to outlast the 50 ms limit and end
    // as Failed.
    void onlyAFinishedExportLeavesAFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, how);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString target = dir.filePath("out.mp4");
        VideoExporter exporter(writeFile(dir, "clip.mp4", bytes), target);
        exporter.setSliceBytes(1);
        if (how == "timeout")
            exporter.setTimeLimitMs(50);
        QSignalSpy finished(&exporter, &VideoExporter::finished);
        exporter.start();
        if (how == "cancel") {
            QVERIFY(Ui::waitFor([&] { return exporter.progress() > 0; }));
            exporter.cancel();
        }
        QVERIFY(Ui::waitFor([&] { return !finished.isEmpty(); }));
        // Cancel, timeout and failure each end with exactly one finished signal.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(int(exporter.status()), status);
        QVERIFY(!QFile::exists(target));
        // Only the source file may remain in the folder: no target and no partial or side file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"clip.mp4"});
    }

    // setNextPick primes the picker. pick() must not call back inside the call, and once the event
    // loop runs it must call back exactly once with that path.
    void theHandedFileIsPickedOnce() {
        MediaPicker::setNextPick("/tmp/clip.mp4");
        QObject context;
        QStringList picked;
        MediaPicker::pick(&context, [&](const QString& path) { picked << path; });
        QVERIFY(picked.isEmpty());
        QVERIFY(Ui::waitFor([&] { return picked.size() == 1; }));
        QCOMPARE(picked, QStringList{"/tmp/clip.mp4"});
    }
};

QTEST_MAIN(VideoExporterTest)
#include "tst_videoexporter.moc"
