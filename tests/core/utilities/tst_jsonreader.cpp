// The reply reader gives what QJsonDocument gives, for well-formed text of every kind and for random
// documents, and refuses what QJsonDocument refuses.
#include "core/JsonReader.h"
#include "core/Tool.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

namespace {
// Qt's verdict, used as the reference: text counts as accepted only when the parser reports
// NoError and the document is not null, so a result with no document counts as refused even
// without an error code. A refused text yields an invalid QVariant, which is never compared.
QVariant viaQt(const QByteArray& text, bool* ok) {
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &e);
    *ok = e.error == QJsonParseError::NoError && !doc.isNull();
    return *ok ? doc.toVariant() : QVariant();
}

// bounded(6) gives 0 to 5 pieces, so the empty string occurs too. Every piece is already legal
// inside a JSON string: raw multibyte text, simple escapes, a surrogate-pair escape and an escaped
// NUL.
QByteArray randomString(QRandomGenerator& r) {
    static const QList<QByteArray> pieces{"a", "中文", "\\n", "\\\"", "\\u00e9", "\\ud83d\\ude00", " ", "x<y",
                                         "\\/", "\\t", "0", "😀", "\\u0000"};
    QByteArray s = "\"";
    for (int i = int(r.bounded(6)); i > 0; --i)
        s += pieces.at(int(r.bounded(pieces.size())));
    return s + "\"";
}

QByteArray randomValue(QRandomGenerator& r, int depth) {
    // Kinds 0 to 6 are null, boolean, integer, double, string, array and object. Once depth passes
    // 4 only bounded(5) is drawn, so containers stop and nesting stays far below the depth that is
    // refused.
    switch (r.bounded(depth > 4 ? 5 : 7)) {
    case 0: return "null";
    case 1: return r.bounded(2) ? "true" : "false";
    // Shifting right by 0 to 63 bits spreads magnitudes over every width, so both small integers
    // and ones beyond a double's exact range occur. A shift of 60 leaves at most 15.
    case 2: return QByteArray::number(qint64(r.generate64() >> r.bounded(64)) * (r.bounded(2) ? 1 : -1));
    case 3: return QByteArray::number(r.generateDouble() * 1e6 - 5e5, 'g', 12);
    case 4: return randomString(r);
    case 5: {
        QByteArray s = "[";
        // i counts down to 1, so a comma follows every element but the last: three elements give
        // "[a,b,c]".
        for (int i = int(r.bounded(5)); i > 0; --i)
            s += randomValue(r, depth + 1) + (i > 1 ? "," : "");
        return s + "]";
    }
    default: {
        QByteArray s = "{";
        const int n = int(r.bounded(5));
        for (int i = 0; i < n; ++i)
            s += "\"k" + QByteArray::number(i) + "\" : " + randomValue(r, depth + 1) + (i + 1 < n ? "," : "");
        return s + "}";
    }
    }
}
} // namespace

class JsonReaderTest : public QObject {
    Q_OBJECT
private slots:
    void sameAsQt_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("object") << QByteArray("{\"success\":1,\"name\":\"王\",\"list\":[1,2.5,-3e2,true,null]}");
        QTest::newRow("array top") << QByteArray("[{\"a\":{}},[],\"\"]");
        QTest::newRow("escapes") << QByteArray("{\"s\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\tz\\u4e2d\\ud83d\\ude00\"}");
        // These are integers past 2^53 and past the 64-bit limit, plus exponents outside double
        // range. Whatever Qt turns each into, the reader must give the same.
        QTest::newRow("numbers") << QByteArray("[0,-0,1.0,9007199254740993,9223372036854775807,92233720368547758070,1e400,-1e-400]");
        // When a key repeats, the reader must keep the same occurrence that Qt keeps.
        QTest::newRow("repeated key") << QByteArray("{\"b\":1,\"a\":2,\"b\":[3],\"a\":null}");
        QTest::newRow("fractions") << QByteArray("[0.1,-2.5e-3,1E+2,123456.789012,5e-324,1.7976931348623157e308]");
        QTest::newRow("white space") << QByteArray(" \r\n\t{ \"a\" : [ 1 , 2 ] } \n");
        QTest::newRow("not json") << QByteArray("{oops");
        QTest::newRow("scalar top") << QByteArray("42");
        QTest::newRow("null top") << QByteArray("null");
        QTest::newRow("garbage after") << QByteArray("{}x");
        QTest::newRow("trailing comma") << QByteArray("[1,]");
        QTest::newRow("leading zero") << QByteArray("[01]");
        QTest::newRow("control char") << QByteArray("[\"a\x01\"]");
        QTest::newRow("bad escape") << QByteArray("[\"\\x\"]");
        QTest::newRow("unterminated") << QByteArray("[\"abc");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("deep") << QByteArray(600, '[') + QByteArray(600, ']');
    }
    void sameAsQt() {
        QFETCH(QByteArray, text);
        bool qtOk = false;
        const QVariant expected = viaQt(text, &qtOk);
        const JsonReader::Result ours = JsonReader::read(text);
        // Refused where Qt is lenient: the JSON grammar forbids raw control characters and unknown escapes,
        // and very deep nesting is refused rather than risking the stack.
        const QByteArray tag = QTest::currentDataTag();
        if (tag == "deep" || tag == "control char" || tag == "bad escape") {
            QVERIFY(!ours.ok);
            return;
        }
        // For all other rows acceptance must agree, and values are compared only when Qt accepted.
        QCOMPARE(ours.ok, qtOk);
        if (qtOk)
            QCOMPARE(ours.value, expected);
    }

    void randomDocumentsMatchQt() {
        // A fixed seed makes the 2000 documents identical on every run, so a failing text printed
        // below can be reproduced.
        QRandomGenerator r(20261212);
        for (int i = 0; i < 2000; ++i) {
            // Wrapping each value in an object keeps the top level an object, so random scalars
            // never reach the top-level scalar case.
            const QByteArray text = "{\"root\":" + randomValue(r, 0) + "}";
            bool qtOk = false;
            const QVariant expected = viaQt(text, &qtOk);
            const JsonReader::Result ours = JsonReader::read(text);
            QVERIFY2(ours.ok == qtOk, text.constData());
            if (qtOk)
                QVERIFY2(ours.value == expected, text.constData());
        }
    }

    void emptyTextsStayEmptyTexts() {
        // isNull tells a null QString from an empty one, and each empty JSON string must come back
        // as an empty one.
        const QVariantMap map = JsonReader::read("{\"a\":\"\",\"b\":\"\",\"c\":[\"\"]}").value.toMap();
        for (const QVariant& v : {map.value("a"), map.value("b"), map.value("c").toList().value(0)}) {
            QCOMPARE(v.typeId(), QMetaType::QString);
            QVERIFY(!v.toString().isNull());
        }
    }

    void scrubbingInPlaceLeavesOthersAlone() {
        QVariant parsed = JsonReader::read("{\"a\":null,\"b\":{\"c\":\"x\"},\"d\":[null]}").value;
        const QVariant kept = parsed; // someone else holds it
        // kept shares parsed's data, so scrubbing the moved value must not change it: kept still
        // holds a Nullptr for "a" while clean holds text.
        const QVariantMap clean = Tool::changeType(std::move(parsed)).toMap();
        QCOMPARE(clean.value("a").toString(), QString());
        QCOMPARE(clean.value("d").toList().first().typeId(), QMetaType::QString);
        QCOMPARE(kept.toMap().value("a").typeId(), QMetaType::Nullptr);
    }
};

QTEST_MAIN(JsonReaderTest)
#include "tst_jsonreader.moc"
