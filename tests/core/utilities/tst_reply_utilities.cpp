// Reply tests, request builders, reply values as text and as figures, the null scrubbing, the MD5 digest and
// hex colours.
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"

#include <QJsonDocument>
#include <cmath>
#include <QtTest>

namespace {
// Parse errors are not checked here, and every text passed in is well-formed JSON.
QVariant json(const char* text) { return QJsonDocument::fromJson(text).toVariant(); }
} // namespace

class ReplyUtilitiesTest : public QObject {
    Q_OBJECT
private slots:
    // success counts when it is 1 given as an integer, as text or as 1.0, and never when it is 0,
    // null or a list. The no-data flag comes from error 4230 given as a number or as text.
    void replyTests_data() {
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("noData");
        QTest::addColumn<bool>("latest");
        QTest::newRow("success number") << json(R"({"success":1})") << true << false << false;
        QTest::newRow("success text") << json(R"({"success":"1"})") << true << false << false;
        QTest::newRow("success 1.0") << json(R"({"success":1.0})") << true << false << false;
        QTest::newRow("no success") << json(R"({"error":4120})") << false << false << false;
        QTest::newRow("success 0") << json(R"({"success":0})") << false << false << false;
        QTest::newRow("success null") << json(R"({"success":null})") << false << false << false;
        QTest::newRow("success list") << json(R"({"success":[1]})") << false << false << false;
        QTest::newRow("no data number") << json(R"({"success":0,"error":4230})") << false << true << false;
        QTest::newRow("no data text") << json(R"({"success":0,"error":"4230"})") << false << true << false;
        // The row expects an error text that only begins with 4210 to still mark the latest
        // version.
        QTest::newRow("latest") << json(R"({"error":"4210abc"})") << false << false << true;
        // A top-level list is not a reply object, so all three checks answer false, just as for a
        // missing reply.
        QTest::newRow("a list reply") << json(R"([{"success":1}])") << false << false << false;
        QTest::newRow("nothing") << QVariant() << false << false << false;
    }
    void replyTests() {
        QFETCH(QVariant, reply);
        QFETCH(bool, success);
        QFETCH(bool, noData);
        QFETCH(bool, latest);
        QCOMPARE(YMNetDataUtil::isSuccess(reply), success);
        QCOMPARE(YMNetDataUtil::isNoDataState(reply), noData);
        QCOMPARE(YMNetDataUtil::isLatestVersion(reply), latest);
    }

    void requestBuilders() {
        // With an action, the common parameters follow a "?" and end with "&" so more can be
        // added; without one, they start with "&" and have no trailing separator.
        // MDV_VERSION_SHORT is spliced in by literal concatenation.
        QCOMPARE(YMNetDataUtil::formateSysHeadWithAction("action=getUpToken"),
                 QStringLiteral("action=getUpToken?versionType=personal&platform=ios&versionCode=" MDV_VERSION_SHORT "&"));
        QCOMPARE(YMNetDataUtil::formateSysHeadWithAction(),
                 QStringLiteral("&versionType=personal&platform=ios&versionCode=" MDV_VERSION_SHORT));
        const QVariantMap common = YMNetDataUtil::formateDicSysHeadWithAction();
        QCOMPARE(common.size(), 3);
        QCOMPARE(common.value("platform").toString(), QStringLiteral("ios"));
        // Keys and values are percent-encoded, space as %20, "&" as %26, "=" as %3D and non-ASCII
        // text as its UTF-8 bytes. Pairs are joined with "&" in the order given.
        QCOMPARE(YMNetDataUtil::formateQuery({{"a b", "x&y=z"}, {"c", "中"}}),
                 QStringLiteral("a%20b=x%26y%3Dz&c=%E4%B8%AD"));
        // A null body becomes an empty map under BODY rather than a null value.
        const QVariantMap post = YMNetDataUtil::formatePostDataWithSysHead(1, 2, QVariant::fromValue(nullptr));
        QCOMPARE(post.value("BODY").toMap(), QVariantMap());
    }

    void replyValuesAsText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QVariant("20001") << "20001";
        QTest::newRow("integer") << QVariant(qlonglong(20001)) << "20001";
        // A whole double prints without a fraction, so 20001.0 reads the same as the integer and
        // text rows. NaN, null, missing values, booleans and lists all give empty text.
        QTest::newRow("whole double") << QVariant(20001.0) << "20001";
        QTest::newRow("fraction") << QVariant(2.5) << "2.5";
        QTest::newRow("NaN") << QVariant(std::nan("")) << "";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
        QTest::newRow("missing") << QVariant() << "";
        QTest::newRow("flag") << QVariant(true) << "";
        QTest::newRow("list") << QVariant(QVariantList{1}) << "";
    }
    void replyValuesAsText() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(YMNetDataUtil::textValue(value), text);
    }

    // A figure the server gave, or none: never a number made up from what is not one. QString::toDouble takes
    // "nan" and "inf" as numbers; a figure of either would show as "nan" or pass as a dose.
    void replyValuesAsNumbers_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("number"); // invalid: no figure
        QTest::newRow("integer") << QVariant(qlonglong(520)) << QVariant(520.0);
        QTest::newRow("fraction") << QVariant(6.18) << QVariant(6.18);
        QTest::newRow("numeric text") << QVariant("610") << QVariant(610.0);
        // Blanks around numeric text are ignored, while a boolean, empty text or plain words give
        // no figure rather than 0.
        QTest::newRow("decimal text with blanks") << QVariant(" 1.5 ") << QVariant(1.5);
        QTest::newRow("zero") << QVariant(0) << QVariant(0.0);
        QTest::newRow("missing") << QVariant() << QVariant();
        QTest::newRow("null") << QVariant::fromValue(nullptr) << QVariant();
        QTest::newRow("empty text") << QVariant("") << QVariant();
        QTest::newRow("words") << QVariant("much") << QVariant();
        QTest::newRow("flag") << QVariant(true) << QVariant();
        QTest::newRow("list") << QVariant(QVariantList{1}) << QVariant();
        QTest::newRow("NaN number") << QVariant(std::nan("")) << QVariant();
        QTest::newRow("infinite number") << QVariant(HUGE_VAL) << QVariant();
        QTest::newRow("text nan") << QVariant("nan") << QVariant();
        QTest::newRow("text NaN") << QVariant("NaN") << QVariant();
        QTest::newRow("text inf") << QVariant("inf") << QVariant();
        QTest::newRow("text -inf") << QVariant("-inf") << QVariant();
    }
    void replyValuesAsNumbers() {
        QFETCH(QVariant, value);
        QFETCH(QVariant, number);
        const std::optional<double> read = YMNetDataUtil::numberValue(value);
        // has_value must match whether a figure is expected, and the figure itself is compared
        // only when present.
        QCOMPARE(read.has_value(), number.isValid());
        if (read)
            QCOMPARE(*read, number.toDouble());
    }

    void md5_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        // A null QString hashes as zero bytes, which gives the well-known digest of empty input.
        QTest::newRow("empty") << QString() << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
        QTest::newRow("123456") << QStringLiteral("123456") << QStringLiteral("E10ADC3949BA59ABBE56E057F20F883E");
        // The expected digest is computed from the UTF-8 bytes and upper-cased, so both md5
        // functions must hash UTF-8 and print capitals.
        QTest::newRow("chinese") << QStringLiteral("密码") << QString(QCryptographicHash::hash(
                                                                   QStringLiteral("密码").toUtf8(),
                                                                   QCryptographicHash::Md5).toHex().toUpper());
    }
    void md5() {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(YMNetDataUtil::md5(text), digest);
        QCOMPARE(Tool::md5(text), digest);
        // No lowercase hex letter may appear in the digest.
        QVERIFY(!YMNetDataUtil::md5(text).contains(QRegularExpression("[a-f]")));
    }

    void changeTypeScrubsNulls() {
        // Nulls become QString at every depth of maps and lists, while list lengths and all other
        // values stay. A bare null becomes a QString, and a plain number passes through.
        const QVariant in = json(R"({"a":null,"b":[null,1,{"c":null,"d":"x"}],"e":true})");
        const QVariantMap out = Tool::changeType(in).toMap();
        QCOMPARE(out.value("a").typeId(), QMetaType::QString);
        QCOMPARE(out.value("a").toString(), QString());
        const QVariantList b = out.value("b").toList();
        QCOMPARE(b.size(), 3);
        QCOMPARE(b.at(0).typeId(), QMetaType::QString);
        QCOMPARE(b.at(1).toInt(), 1);
        QCOMPARE(b.at(2).toMap().value("c").typeId(), QMetaType::QString);
        QCOMPARE(b.at(2).toMap().value("d").toString(), QStringLiteral("x"));
        QCOMPARE(out.value("e").toBool(), true);
        QCOMPARE(Tool::changeType(QVariant::fromValue(nullptr)).typeId(), QMetaType::QString);
        QCOMPARE(Tool::changeType(42).toInt(), 42);
    }

    // Cleaning never changes what it is given; what needs no cleaning comes back shared, not copied.
    void changeTypeOnlyReadsWhatItIsGiven() {
        const QVariant raw = json(R"({"a":null,"b":[1,{"c":"x"}]})");
        const QVariant kept = raw;
        const QVariant clean = Tool::changeType(raw);
        QCOMPARE(raw, kept);
        QCOMPARE(raw.toMap().value("a").typeId(), QMetaType::Nullptr);
        QCOMPARE(clean.toMap().value("a").toString(), QString());
        // "b" holds no null, so the cleaned value must reuse raw's list data rather than copy it.
        // A second pass over clean must reuse clean's whole map, so cleaning twice changes nothing
        // and copies nothing.
        QVERIFY(clean.toMap().value("b").toList().isSharedWith(raw.toMap().value("b").toList()));
        const QVariant again = Tool::changeType(clean);
        QCOMPARE(again, clean);
        QVERIFY(again.toMap().isSharedWith(clean.toMap()));
    }

    // A missing or null list, or no reply at all, counts as well-formed and empty. Any other type,
    // even empty text, gives no list, so callers can tell an empty result from a malformed one.
    void listValues_data() {
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<int>("size");
        QTest::newRow("a list") << json(R"({"list":[1,{"a":2}]})") << true << 2;
        QTest::newRow("an empty list") << json(R"({"list":[]})") << true << 0;
        QTest::newRow("missing") << json(R"({"other":[1]})") << true << 0;
        QTest::newRow("null") << json(R"({"list":null})") << true << 0;
        QTest::newRow("a text") << json(R"({"list":"x"})") << false << 0;
        QTest::newRow("an empty text") << json(R"({"list":""})") << false << 0;
        QTest::newRow("a dictionary") << json(R"({"list":{"a":1}})") << false << 0;
        QTest::newRow("a number") << json(R"({"list":0})") << false << 0;
        QTest::newRow("no reply") << QVariant() << true << 0;
    }
    void listValues() {
        QFETCH(QVariant, reply);
        QFETCH(bool, wellFormed);
        QFETCH(int, size);
        const std::optional<QVariantList> list = YMNetDataUtil::listValue(reply, QStringLiteral("list"));
        QCOMPARE(list.has_value(), wellFormed);
        if (list)
            QCOMPARE(list->size(), size);
    }

    // Exactly six hex digits in either case are accepted, after trimming blanks and an optional 0x
    // or 0X prefix, which may be followed by "#". Three or seven digits, empty text or non-hex
    // text all give transparent.
    void hexColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor blue(0x15, 0xBE, 0xEE);
        const QColor clear(Qt::transparent);
        QTest::newRow("hash") << "#15BEEE" << blue;
        QTest::newRow("lower") << "15beee" << blue;
        QTest::newRow("blanks") << "  #15BEEE \n" << blue;
        QTest::newRow("0x") << "0x15BEEE" << blue;
        QTest::newRow("0X#") << "0X#15BEEE" << blue;
        QTest::newRow("grey") << "0x4D4D4D" << QColor(0x4D, 0x4D, 0x4D);
        QTest::newRow("three digits") << "#FFF" << clear;
        QTest::newRow("seven digits") << "1234567" << clear;
        QTest::newRow("empty") << "" << clear;
        QTest::newRow("not hex") << "#GGGGGG" << clear;
    }
    void hexColours() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(Tool::colorWithHexString(text), colour);
    }

    void databasePathIsInDocuments() {
        // Test mode moves the standard locations to a separate test area, so this check never
        // touches the user's own documents; only the ending of the path is fixed.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(Tool::databasePath().endsWith("/Documents/Medrova.db"));
    }
};

QTEST_MAIN(ReplyUtilitiesTest)
#include "tst_reply_utilities.moc"
