// The record photos as a person meets them: the grid under "拍照病例" with the add tile last, and adding a
// photo (token, picker, upload to the storage, the outcome told, the grid reloaded), with keys that carry
// the calendar year and never collide.
#include "core/YMUIUtil.h"
#include "healthfile/photos/JHGridTableView.h"
#include "platform/ImagePicker.h"
#include "tests/healthfile/file/HealthFileFixture.h"

#include <QImage>

using healthfiletest::raw;
using testsupport::Ui;

namespace {
// Builds a success reply with count photos. Ids start at "1", and image URLs point under the
// server's base so images load from the loopback server. A count of 0 gives an empty list.
QByteArray photoList(int count, const QString& base) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", QString::number(i + 1)}, {"createDate", "20261201"},
                                {"imgUrl", QStringLiteral("%1/storage/records/p%2.jpg").arg(base).arg(i)}});
    return QJsonDocument(QJsonObject{{"success", 1}, {"patientImgList", list}}).toJson(QJsonDocument::Compact);
}

// A plain 200 by 100 filled image that the picker hands back in place of a real pick.
QImage picture() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(0x15, 0xBE, 0xEE));
    return image;
}
} // namespace

class RecordPhotosTest : public QObject {
    Q_OBJECT
    healthfiletest::HealthFileFixture f;
    // The keys the handler saw in upload paths, in arrival order. Cleared for each case.
    QStringList uploadedKeys;
    // The status that valid uploads are answered with. aFailedUploadIsTold sets it to 500 before
    // opening.
    int uploadStatus = 200;

    void openPhotos(int photos) {
        f.open(raw(R"({"success":1})"));
        // A default reply rather than a queued one, because each opening of the group asks for the
        // list again.
        f.server.setDefaultReply("GET", BDDynamicTree::photoListPath(), raw(photoList(photos, f.server.baseUrl())));
        QVERIFY(f.tapRow("拍照病例"));
    }

    // Only visible tiles count, because the grid keeps hidden tiles that fill its rows of four.
    QList<JHGridView*> shownTiles() {
        QList<JHGridView*> shown;
        for (JHGridView* tile : f.tree()->gridTableView()->tiles())
            if (tile->isVisible())
                shown.append(tile);
        return shown;
    }

    JHGridView* addTile() {
        const QList<JHGridView*> shown = shownTiles();
        // The add tile must be the last shown tile. Otherwise this returns null, which callers
        // verify.
        return shown.isEmpty() || !shown.last()->isAddTile() ? nullptr : shown.last();
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() {
        f.startCase();
        uploadedKeys.clear();
        uploadStatus = 200;
        // Answers only PUTs under the upload path. Anything else returns nullopt and falls through
        // to the canned replies. A wrong token or an empty body gets 400 and is not recorded. The
        // key is the path's last segment.
        f.server.setHandler([this](const testserver::RecordedRequest& request) -> std::optional<testserver::CannedReply> {
            if (request.method != "PUT" || !request.path.startsWith("/storage/records/upload/"))
                return std::nullopt;
            if (request.queryValue("token") != "tok-1" || request.body.isEmpty())
                return testserver::CannedReply::json(R"({"error":"bad"})", 400);
            const QString key = request.path.section('/', -1);
            uploadedKeys.append(key);
            return testserver::CannedReply::json(QJsonDocument(QJsonObject{{"name", key}}).toJson(), uploadStatus);
        });
    }
    void cleanup() {
        // Clearing the handler keeps its captured this from being used after the case.
        f.server.setHandler({});
        f.endCase();
    }

    void gridShowsThePhotosThenTheAddTile_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("rows");
        // The add tile takes the index after the photos, so rows = photos / 4 + 1. For example, 0
        // gives 1 row, 3 gives 1 (the add tile fills column 3), and 4 gives 2.
        QTest::newRow("no photos") << 0 << 1;
        QTest::newRow("three") << 3 << 1;
        QTest::newRow("four: the add tile starts a row") << 4 << 2;
    }
    void gridShowsThePhotosThenTheAddTile() {
        QFETCH(int, photos);
        QFETCH(int, rows);
        openPhotos(photos);
        JHGridTableView* grid = f.tree()->gridTableView();
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rowCount(), rows);
        QCOMPARE(shownTiles().size(), photos + 1);
        QVERIFY(addTile());
        QCOMPARE(addTile()->index(), photos);
        // Column is photos % 4. With 3 photos, x = 20 + 3 * (tileWidth + 20).
        QCOMPARE(addTile()->x(), 20 + (photos % 4) * (JHGridTableView::tileWidth() + 20));
        // Each row is a cell of four tiles in column order, the add tile in the row of its index.
        QCOMPARE(grid->cells().size(), rows);
        for (JHGridTableViewCell* cell : grid->cells()) {
            QCOMPARE(cell->y(), cell->indexPath() * JHGridTableView::rowHeight());
            const QList<JHGridView*> tiles = cell->gridViews();
            QCOMPARE(tiles.size(), 4);
            for (int column = 0; column < 4; ++column)
                QCOMPARE(tiles.at(column)->index(), cell->indexPath() * 4 + column);
        }
        // The add tile sits in cell photos / 4.
        QVERIFY(grid->cells().at(photos / 4)->gridViews().contains(addTile()));
        QVERIFY(f.tree()->saveButton()->y() >= 240);
        const testserver::RecordedRequest list = f.server.lastRequest("GET", BDDynamicTree::photoListPath());
        QCOMPARE(list.queryValue("patientId"), "20001");
        // The photo list is asked for with type "1", while the upload token uses "2".
        QCOMPARE(list.queryValue("type"), "1");

        // Closing the group hides the grid and lifts the report button back.
        QVERIFY(f.tapRow("拍照病例"));
        QVERIFY(!grid->isVisible());
        QCOMPARE(f.tree()->saveButton()->y(), 40);
    }

    // A photo list that is refused or malformed is told, and the grid keeps the photos it shows.
    void anUnusablePhotoListKeepsTheGrid_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("refused") << QByteArray(R"({"success":0,"patientImgList":[]})");
        QTest::newRow("list of another type") << QByteArray(R"({"success":1,"patientImgList":{"id":"1"}})");
    }
    void anUnusablePhotoListKeepsTheGrid() {
        QFETCH(QByteArray, reply);
        openPhotos(2);
        QVERIFY(f.settle());
        QCOMPARE(shownTiles().size(), 3);
        f.server.setDefaultReply("GET", BDDynamicTree::photoListPath(), raw(reply));
        // Closing and then reopening the group reloads the list with the unusable reply.
        QVERIFY(f.tapRow("拍照病例"));
        QVERIFY(f.tapRow("拍照病例"));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == YMUIUtil::refusalText(); }));
        QVERIFY(f.settle());
        QCOMPARE(shownTiles().size(), 3);
        QVERIFY(addTile());
    }

    void tappingAPhotoDoesNothing() {
        openPhotos(2);
        // Requests are cleared first, so only those after the tap are counted.
        f.server.clearRequests();
        QVERIFY(Ui::tap(shownTiles().first()));
        Ui::processEvents();
        QCOMPARE(f.server.requestCount("GET", FileViewController::tokenPath()), 0);
    }

    void anAddedPhotoIsUploadedToldAndShown() {
        // The clock is fixed, so the key's leading digits are known: 2025, 12, 29, 10, 00, 00.
        testsupport::TestEnvironment::resetCase(QDateTime(QDate(2025, 12, 29), QTime(10, 0), QTimeZone("Asia/Shanghai")));
        openPhotos(0);
        f.server.queueReply("GET", FileViewController::tokenPath(), raw(R"({"success":1,"uptoken":"tok-1"})"));
        platform::ImagePicker::setNextPick(picture());
        const JHGridView* add = addTile();
        // The list the server gives once the photo is stored.
        f.server.setDefaultReply("GET", BDDynamicTree::photoListPath(), raw(photoList(1, f.server.baseUrl())));
        QVERIFY(Ui::tap(const_cast<JHGridView*>(add)));
        QVERIFY(f.server.waitForRequest("GET", FileViewController::tokenPath()));
        QCOMPARE(f.server.lastRequest("GET", FileViewController::tokenPath()).queryValue("type"), "2");
        QVERIFY(Ui::waitFor([&] { return uploadedKeys.size() == 1; }));
        // The calendar year, even in the week that already counts to the next year.
        QVERIFY2(uploadedKeys.first().startsWith("20251229100000"), qPrintable(uploadedKeys.first()));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == FileViewController::uploadDoneText(); }));
        // One photo plus the add tile.
        QVERIFY(Ui::waitFor([&] { return shownTiles().size() == 2; }));
        QVERIFY(!shownTiles().first()->isAddTile());

        // A second photo in the same second gets a key of its own.
        YMUIUtil::getInstance().closeView();
        f.server.queueReply("GET", FileViewController::tokenPath(), raw(R"({"success":1,"uptoken":"tok-1"})"));
        platform::ImagePicker::setNextPick(picture());
        QVERIFY(Ui::tap(addTile()));
        QVERIFY(Ui::waitFor([&] { return uploadedKeys.size() == 2; }));
        // The clock is fixed, so both uploads fall in the same second, yet the keys differ.
        QVERIFY(uploadedKeys.at(0) != uploadedKeys.at(1));
        QVERIFY(f.settle());
    }

    void aFailedUploadIsTold() {
        uploadStatus = 500;
        openPhotos(0);
        f.server.queueReply("GET", FileViewController::tokenPath(), raw(R"({"success":1,"uptoken":"tok-1"})"));
        platform::ImagePicker::setNextPick(picture());
        const int lists = f.server.requestCount("GET", BDDynamicTree::photoListPath());
        QVERIFY(Ui::tap(addTile()));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == FileViewController::uploadFailedText(); }));
        // A failed upload triggers no reload of the list.
        QCOMPARE(f.server.requestCount("GET", BDDynamicTree::photoListPath()), lists);
    }

    void aRefusedTokenOpensNoPicker() {
        openPhotos(0);
        f.server.queueReply("GET", FileViewController::tokenPath(), raw(R"({"success":0})"));
        platform::ImagePicker::setNextPick(picture());
        QVERIFY(Ui::tap(addTile()));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == FileViewController::uploadFailedText(); }));
        Ui::processEvents();
        // A refused token means no PUT arrives, even though a pick was waiting.
        QVERIFY(uploadedKeys.isEmpty());
        // Clears the unused pick so it cannot reach a later case.
        platform::ImagePicker::setNextPick(QImage());
    }
};

// Creates the application and runs each private slot, feeding each test from its _data function.
QTEST_MAIN(RecordPhotosTest)
#include "tst_record_photos.moc"
