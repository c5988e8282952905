// A reply as the log shows it: compact JSON as QJsonDocument writes it, secrets masked, and for a large reply
// only the logged length is ever built.
#include "core/SecretMask.h"
#include "core/YMNetLib.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// A value whose text form counts how often it is asked for.
struct Counted {
    // The number the registered converter writes out as text.
    int n = 0;
};
// Counts converter calls; reset just before the large reply is logged.
int g_conversions = 0;

// The upper-case hex of an Md5 hash, always 32 characters, used as a value that looks like a
// secret.
QString digestOf(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace

Q_DECLARE_METATYPE(Counted)

class ReplyLogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Registered once for the suite; each conversion bumps the counter, so the test can tell
        // how many items were turned into text.
        QMetaType::registerConverter<Counted, QString>([](const Counted& c) {
            ++g_conversions;
            return QString::number(c.n);
        });
    }

    void smallRepliesReadAsTheirJson_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("map") << QByteArray("{\"success\":1,\"name\":\"王建国\",\"ok\":true,\"none\":null}");
        QTest::newRow("numbers") << QByteArray("{\"a\":0.5,\"b\":-3,\"c\":1e300,\"d\":12345678901}");
        QTest::newRow("escapes") << QByteArray("{\"t\":\"a\\\"b\\\\c\\nd\\u0001\"}");
        QTest::newRow("nesting") << QByteArray("[[],{},[{\"x\":[1,2,{\"y\":\"z\"}]}]]");
    }
    void smallRepliesReadAsTheirJson() {
        QFETCH(QByteArray, body);
        bool ok = false;
        const QVariant reply = YMNetLib::parseReply(body, "application/json", false, &ok);
        QVERIFY(ok);
        // Built from the same parsed variant, so this checks that replyLogText matches
        // QJsonDocument's compact output exactly, including escapes and large numbers.
        const QString expected = QString::fromUtf8(QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact));
        QCOMPARE(SecretMask::replyLogText(reply), expected);
        // A null QVariant logs as "(nothing)" rather than as empty text.
        QCOMPARE(SecretMask::replyLogText(QVariant()), QStringLiteral("(nothing)"));
    }

    // Whatever the cut falls on, no secret shows, not even a part of one.
    void secretsAreMaskedWhereverTheCutFalls_data() {
        QTest::addColumn<int>("padding");
        for (int padding : {0, 4000, 4050, 4070, 4080, 4085, 4090, 4095, 4100})
            QTest::newRow(qPrintable(QString::number(padding))) << padding;
    }
    void secretsAreMaskedWhereverTheCutFalls() {
        QFETCH(int, padding);
        const QString digest = digestOf("s3cret");
        // QVariantMap keeps its keys sorted, so the padded "a" comes first and its length shifts
        // where the digests in "b" and "d" land relative to the length cut.
        const QVariantMap reply{{"a", QString(padding, 'x') + ' '},
                                {"b", digest},
                                {"c", QVariantMap{{"voipPwd", "chat-pass-1"}, {"token", "tok-9"}}},
                                {"d", "note " + digest + " and more"}};
        const QString text = SecretMask::replyLogText(reply);
        QVERIFY(text.size() <= 4096 + 40);
        // Checks every 8-character window of the 32-character digest, 25 windows, so no fragment
        // of it survives the cut.
        for (int i = 0; i + 8 <= digest.size(); ++i)
            QVERIFY2(!text.contains(digest.mid(i, 8)), qPrintable(text.right(200)));
        QVERIFY(!text.contains("chat-pass"));
        QVERIFY(!text.contains("tok-9"));
    }

    void aLargeReplyIsWrittenOnlyAsFarAsItIsLogged() {
        QVariantList list;
        for (int i = 0; i < 100000; ++i)
            list.append(QVariant::fromValue(Counted{i}));
        g_conversions = 0;
        const QString text = SecretMask::replyLogText(QVariantMap{{"list", list}});
        // The converter's output appears as quoted JSON strings.
        QVERIFY(text.startsWith("{\"list\":[\"0\",\"1\","));
        QVERIFY(text.endsWith(QStringLiteral("…")));
        QVERIFY(text.size() <= 4096 + 40);
        // Fewer than 2000 of the 100000 items converted shows that items past the cut were never
        // turned into text.
        QVERIFY2(g_conversions < 2000, qPrintable(QString::number(g_conversions)));
    }
};

QTEST_MAIN(ReplyLogTest)
#include "tst_replylog.moc"
