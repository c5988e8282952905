/*
 * Registers the content and points routes. Fixtures under fixturesDir/content are read once at
 * install and captured by value; the recipe and meal fixtures also yield the set of dish codes
 * whose pictures exist, and the articles yield the article ids whose pictures exist. Pictures are
 * not files: picture() draws a plate as raw RGB rows and wraps them by hand into a PNG of IHDR,
 * IDAT and IEND chunks, each with its checksum. Points keep their state in DemoState's sign-in
 * dates, so the total is raised only on a day a sign-in was recorded.
 */
#include "ContentRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtEndian>

namespace testserver::demo {

namespace {

constexpr int kBadRequest = 4000;
// The total is kBasePoints, plus kSignInPoints when the user signed in today: 120 or 125.
constexpr int kBasePoints = 120;
constexpr int kSignInPoints = 5;

QByteArray readFixture(const QString& dir, const QString& name) {
    QFile file(dir + QStringLiteral("/content/") + name);
    // A missing or unreadable fixture gives an empty array, which parses to empty JSON, so routes
    // then answer with empty lists or failures.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString hostBase(const RecordedRequest& request) {
    return QStringLiteral("http://") + QString::fromLatin1(request.headers.value("host"));
}

// Bit-at-a-time CRC-32, the checksum that ends every PNG chunk.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Chunk layout: four-byte big-endian data length, four-byte type, data, then the CRC over type and
// data only, not the length; IEND is thus length 0, "IEND" and the CRC of those four letters.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    char crc[4];
    qToBigEndian<quint32>(crc32(typed), crc);
    png.append(crc, 4);
}

CannedReply notFound() {
    return CannedReply{404, "text/plain; charset=utf-8", "Not Found", 0};
}

// Every dish code of the overview's meals and of the meal plans.
QSet<QString> knownDishCodes(const QByteArray& recipes, const QByteArray& meals) {
    // Two shapes are read: the overview's values are meals with a "dishIdList" array of codes, the
    // meal plans' values are arrays of dish objects with an "id".
    QSet<QString> codes;
    const QJsonObject overview = QJsonDocument::fromJson(recipes).object();
    for (const QJsonValue& meal : overview)
        for (const QJsonValue& code : meal.toObject().value(QStringLiteral("dishIdList")).toArray())
            codes.insert(code.toString());
    for (const QJsonValue& list : QJsonDocument::fromJson(meals).object())
        for (const QJsonValue& dish : list.toArray())
            codes.insert(dish.toObject().value(QStringLiteral("id")).toString());
    return codes;
}

CannedReply pngReply(const QByteArray& body) {
    return CannedReply{200, "image/png", body, 0};
}

// Title and text are HTML-escaped, so markup in article content shows as plain text; the title
// fills both %1 places.
CannedReply htmlReply(const QString& title, const QString& text) {
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "<meta name=\"viewport\" content=\"width=device-width\"></head>"
                                        "<body style=\"font-family:sans-serif;padding:12px;color:#333\">"
                                        "<h3>%1</h3><p>%2</p></body></html>")
                             .arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    return CannedReply{200, "text/html; charset=utf-8", page.toUtf8(), 0};
}

} // namespace

QByteArray ContentRoutes::mealDishes(const QByteArray& mealsFixture, const QString& type, const QString& date) {
    const QJsonObject meals = QJsonDocument::fromJson(mealsFixture).object();
    // Types "02", "04" and "06" all read the fixture's "snack" list; every other type uses its own
    // key.
    const bool snack = type == QLatin1String("02") || type == QLatin1String("04") || type == QLatin1String("06");
    const QString key = snack ? QStringLiteral("snack") : type;
    if (!meals.contains(key))
        return QByteArray();
    const QJsonArray dishes = meals.value(key).toArray();
    const QDate day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    // With three dishes a, b, c and day of month 17, turn is 17 % 3 = 2, giving c, a, b. An empty
    // list or an invalid date gives turn 0, which also avoids taking a remainder by zero.
    const int turn = dishes.isEmpty() || !day.isValid() ? 0 : day.day() % int(dishes.size());
    QJsonArray turned;
    for (int i = 0; i < dishes.size(); ++i)
        turned.append(dishes.at((i + turn) % dishes.size()));
    return QJsonDocument(turned).toJson(QJsonDocument::Compact);
}

QByteArray ContentRoutes::picture(const QString& seed, int width, int height) {
    // Warm plate colours on a soft background, one pair per seed.
    static const quint8 palette[][6] = {{0xFF, 0xF3, 0xE0, 0xFE, 0x9D, 0x23}, {0xE8, 0xF7, 0xE0, 0x8A, 0xDA, 0x19},
                                        {0xFF, 0xF8, 0xD6, 0xFF, 0xC2, 0x09}, {0xFD, 0xE8, 0xEA, 0xED, 0x55, 0x65},
                                        {0xE0, 0xF4, 0xFD, 0x2A, 0xC4, 0xFB}};
    // The seed's hash picks one palette row; its first three bytes are the background and
    // plate-centre colour, its last three the food colour.
    const quint8* colours = palette[qHash(seed) % std::size(palette)];
    QByteArray raw;
    // Each row is one filter byte followed by three bytes per pixel.
    raw.reserve((width * 3 + 1) * height);
    const double cx = width / 2.0, cy = height / 2.0;
    // Plate radius is 42% of the shorter side and the food disc 60% of that: for 64 x 64, 26.88
    // and about 16.13.
    const double plate = qMin(width, height) * 0.42, food = plate * 0.6;
    for (int y = 0; y < height; ++y) {
        raw.append(char(0)); // no filter
        for (int x = 0; x < width; ++x) {
            // Distance from the pixel's centre: inside the food disc takes the food colour, the
            // ring out to the plate edge is white, everything beyond is background.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const quint8* c = d < food ? colours + 3 : colours;
            const bool rim = d >= food && d < plate;
            raw.append(char(rim ? 0xFF : c[0])).append(char(rim ? 0xFF : c[1])).append(char(rim ? 0xFF : c[2]));
        }
    }
    // The last three IHDR bytes (compression, filter, interlace) stay zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(raw).mid(4)); // qCompress puts the length before the zlib stream
    appendChunk(png, "IEND", QByteArray());
    return png;
}

void ContentRoutes::install(DemoRoutes& routes, DemoState& state, const QString& fixturesDir) {
    const QByteArray recipes = readFixture(fixturesDir, QStringLiteral("recipes.json"));
    const QByteArray meals = readFixture(fixturesDir, QStringLiteral("meals.json"));
    const QJsonArray articles = QJsonDocument::fromJson(readFixture(fixturesDir, QStringLiteral("articles.json"))).array();

    routes.add("GET", "nes2/overviewRecipes?", [recipes](const RecordedRequest& request) {
        // The patientId must be present, but its value is not used: every patient gets the same
        // recipes.
        if (request.queryValue(QStringLiteral("patientId")).isEmpty())
            return DemoRoutes::failure(kBadRequest);
        return CannedReply::json(recipes);
    });
    routes.add("GET", "nes2/overviewMeals?", [meals](const RecordedRequest& request) {
        const QByteArray dishes = mealDishes(meals, request.queryValue(QStringLiteral("type")),
                                             request.queryValue(QStringLiteral("date")));
        // An unknown meal type yields empty dishes and fails the same way as a missing patientId.
        if (dishes.isEmpty() || request.queryValue(QStringLiteral("patientId")).isEmpty())
            return DemoRoutes::failure(kBadRequest);
        // The dishes are already compact JSON text and are spliced in as they are.
        return CannedReply::json("{\"success\":1,\"dishes\":" + dishes + "}");
    });
    routes.add("GET", "articles/pes?", [articles](const RecordedRequest& request) {
        const QString base = hostBase(request);
        QJsonArray list;
        for (const QJsonValue& item : articles) {
            QJsonObject article = item.toObject();
            for (const char* key : {"imgUrl", "linkUrl"})
                article.insert(QLatin1String(key), base + article.value(QLatin1String(key)).toString());
            list.append(article);
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"articleList", list}});
    });
    routes.addPrefix("GET", QStringLiteral("/hcms/articles/"), [articles](const RecordedRequest& request) {
        // The id runs from the last path segment up to its first dot: "/hcms/articles/12.html"
        // gives "12".
        const QString id = request.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        for (const QJsonValue& item : articles) {
            const QJsonObject article = item.toObject();
            if (article.value(QStringLiteral("id")).toString() == id)
                return htmlReply(article.value(QStringLiteral("title")).toString(),
                                 article.value(QStringLiteral("content")).toString());
        }
        return notFound();
    });
    // Dish and article pictures, full size and thumbnails, for the dishes and articles the demo knows.
    const QSet<QString> dishCodes = knownDishCodes(recipes, meals);
    for (const char* folder : {"nutritions", "nutritions_s"}) {
        const QString prefix = QStringLiteral("/hcms/NES/images/%1/").arg(QLatin1String(folder));
        const bool small = QByteArray(folder).endsWith("_s");
        routes.addPrefix("GET", prefix, [prefix, small, dishCodes](const RecordedRequest& request) {
            // "<first two>/<rest>.png"
            const QStringList parts = request.path.mid(prefix.size()).split(QLatin1Char('/'));
            // "/hcms/NES/images/nutritions/ab/cdef.png" gives parts "ab" and "cdef.png" and code
            // "abcdef"; any other number of parts gives an empty code.
            const QString code = parts.size() == 2 && parts.at(1).endsWith(QLatin1String(".png"))
                                     ? parts.at(0) + parts.at(1).chopped(4)
                                     : QString();
            if (parts.value(0).size() != 2 || !dishCodes.contains(code))
                return notFound();
            // Thumbnails are 64 x 64 and full pictures 320 x 200; both are seeded with the code,
            // so a dish keeps its colours in either size.
            return pngReply(small ? picture(code, 64, 64) : picture(code, 320, 200));
        });
    }
    QSet<QString> articleIds;
    for (const QJsonValue& item : articles)
        articleIds.insert(item.toObject().value(QStringLiteral("id")).toString());
    for (const char* folder : {"educate", "educate_s"}) {
        const QString prefix = QStringLiteral("/hcms/%1/").arg(QLatin1String(folder));
        const bool small = QByteArray(folder).endsWith("_s");
        routes.addPrefix("GET", prefix, [prefix, small, articleIds](const RecordedRequest& request) {
            const QString file = request.path.mid(prefix.size());
            if (!file.endsWith(QLatin1String(".png")) || !articleIds.contains(file.chopped(4)))
                return notFound();
            // Here the seed is the file name with ".png", unlike dish pictures, which are seeded
            // with the bare code.
            return pngReply(small ? picture(file, 64, 64) : picture(file, 320, 200));
        });
    }

    routes.add("GET", "points/patients/total?", [&state](const RecordedRequest& request) {
        const QString userId = request.queryValue(QStringLiteral("userId"));
        if (!state.accountByUserId(userId))
            return DemoRoutes::failure(4230);
        // A sign-in counts only when its recorded date equals today's local date.
        const bool signedIn = state.signIns().value(userId) == QDate::currentDate();
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"total", kBasePoints + (signedIn ? kSignInPoints : 0)}});
    });
    routes.add("POST", "points/patients/signIn?", [&state](const RecordedRequest& request) {
        const QString userId = request.formValue(QStringLiteral("userId"));
        if (!state.accountByUserId(userId))
            return DemoRoutes::failure(4230);
        // Read before the insert, so a second sign-in on the same day reports 1; the total checks
        // only the date, so it gains no further points.
        const bool already = state.signIns().value(userId) == QDate::currentDate();
        state.signIns().insert(userId, QDate::currentDate());
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"alreadySignIn", already ? 1 : 0}});
    });
}

} // namespace testserver::demo
