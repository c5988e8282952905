// SoftBank emoji in message texts become standard Unicode emoji; everything else passes unchanged.
#include "chat/emoji/EmojiConvertor.h"

#include <QSet>
#include <QtTest>

namespace {

// Builds a one-code-point string. fromUcs4 writes a surrogate pair above U+FFFF, so cp(0x1F604)
// has length 2 and cp(0xE415) has length 1.
QString cp(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

class EmojiConvertorTest : public QObject {
    Q_OBJECT

private slots:
    void convert_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain text") << "按时服药 ok"
                                    << "按时服药 ok";
        QTest::newRow("empty") << QString("") << QString("");
        // The SoftBank code is one UTF-16 unit but its replacement needs a surrogate pair, so the
        // converted text is one unit longer than the input.
        QTest::newRow("supplementary plane") << cp(0xE415) << cp(0x1F604);
        // One SoftBank code may become two code points. This pair of regional indicators takes
        // four UTF-16 units in all.
        QTest::newRow("flag") << cp(0xE513) << cp(0x1F1E8) + cp(0x1F1F3);
        QTest::newRow("basic plane keeps the length") << cp(0xE00F) + cp(0xE04A) << cp(0x261D) + cp(0x2600);
        QTest::newRow("mixed and adjacent")
            << "早" + cp(0xE415) + cp(0xE056) + "好" + cp(0xE513)
            << "早" + cp(0x1F604) + cp(0x1F60A) + "好" + cp(0x1F1E8) + cp(0x1F1F3);
        // These codes lie in the private-use area but have no row in the table, so they must pass
        // through untouched. E537 is the top of the range accepted by the table check below.
        QTest::newRow("private use without a row")
            << cp(0xE210) + cp(0xE21C) + cp(0xE225) + cp(0xE537) + cp(0xE600)
            << cp(0xE210) + cp(0xE21C) + cp(0xE225) + cp(0xE537) + cp(0xE600);
        QTest::newRow("first and last rows") << cp(0xE237) + cp(0xE13F) << cp(0x2196) + cp(0x1F6C0);
    }

    void convert() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(text), expected);
    }

    void nullStaysNull() {
        // A null input must come back null rather than empty. The "empty" row above covers the
        // non-null empty string.
        QVERIFY(EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(QString()).isNull());
    }

    // The table must have 456 rows. Each row pairs Unicode text with one SoftBank unit in
    // E001..E537. Rows must ascend by Unicode code points, with no duplicate on either side.
    void tableIsOneToOneAndOrdered() {
        const QList<QStringList>& map = EmojiConvertor::sharedInstance().emojiMap();
        QCOMPARE(map.size(), 456);
        QSet<QString> unicode;
        QSet<QString> softbank;
        QString all;
        QString previous;
        for (const QStringList& row : map) {
            QCOMPARE(row.size(), 2);
            QCOMPARE(row[1].size(), 1);
            QVERIFY(row[1].at(0).unicode() >= 0xE001 && row[1].at(0).unicode() <= 0xE537);
            // The UCS-4 lists compare element by element. An empty previous sorts below every row,
            // and a two-point flag sorts after its first point alone.
            QVERIFY(row[0].toUcs4() > previous.toUcs4());
            previous = row[0];
            unicode.insert(row[0]);
            softbank.insert(row[1]);
            all += row[1];
        }
        QCOMPARE(unicode.size(), 456);
        QCOMPARE(softbank.size(), 456);
        // The whole table converts row by row.
        QString expected;
        for (const QStringList& row : map)
            expected += row[0];
        // Converting all SoftBank units at once must give all Unicode columns joined in row order.
        // This also shows that adjacent codes don't disturb each other.
        QCOMPARE(EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(all), expected);
    }
};

QTEST_MAIN(EmojiConvertorTest)
#include "tst_emojiconvertor.moc"
