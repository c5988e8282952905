// The drug library's A-to-Z list: the pinyin initial of an ideograph, each name's sort key, the order of
// the names and their sections, with the names a real library brings (Latin, digits, blanks, empty).
#include "medication/library/ChinesePinyinInitial.h"
#include "medication/library/ChineseString.h"
#include "medication/library/DrugSearch.h"

#include <QtTest>

class DrugLibraryIndexTest : public QObject {
    Q_OBJECT

private slots:
    void pinyinInitial_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<char>("letter");
        // These rows cover both ends of the table, U+4E00 and U+9FA5, and the units just outside
        // it at U+4DFF and U+9FA6, which must fall back to '#'.
        QTest::newRow("一, the first of the table") << 0x4E00 << 'y';
        QTest::newRow("阿") << int(u'阿') << 'a';
        QTest::newRow("药") << int(u'药') << 'y';
        QTest::newRow("品") << int(u'品') << 'p';
        QTest::newRow("降") << int(u'降') << 'j';
        QTest::newRow("压") << int(u'压') << 'y';
        QTest::newRow("二") << int(u'二') << 'e';
        QTest::newRow("胍") << int(u'胍') << 'g';
        QTest::newRow("呒, read wu") << 0x5452 << 'w';
        QTest::newRow("U+9FA5, the last of the table") << 0x9FA5 << 'y';
        QTest::newRow("U+9FA6, just past the table") << 0x9FA6 << '#';
        QTest::newRow("U+4DFF, just before the table") << 0x4DFF << '#';
        QTest::newRow("a Latin letter") << int(u'A') << '#';
        QTest::newRow("a digit") << int(u'7') << '#';
        // A surrogate half is a lone UTF-16 unit outside the table, so it gets '#'. A character
        // beyond the basic plane never reaches the lookup as a single unit.
        QTest::newRow("a high surrogate") << 0xD840 << '#';
        QTest::newRow("a low surrogate") << 0xDC00 << '#';
    }
    void pinyinInitial() {
        QFETCH(int, unit);
        QFETCH(char, letter);
        QCOMPARE(ChinesePinyinInitial(char16_t(unit)), letter);
    }

    // The loop walks 0x9FA5 - 0x4E00 + 1 = 20902 code units. The allowed set leaves out i, u and
    // v, which begin no pinyin syllable, and it also leaves out '#', so no unit inside the table
    // may fall through to the fallback.
    void everyIdeographHasALetterOfPinyin() {
        const QByteArray allowed = "abcdefghjklmnopqrstwxyz";
        for (int unit = 0x4E00; unit <= 0x9FA5; ++unit) {
            const char letter = ChinesePinyinInitial(char16_t(unit));
            if (!allowed.contains(letter))
                QFAIL(qPrintable(QStringLiteral("U+%1 gives %2").arg(unit, 4, 16).arg(QChar(letter))));
        }
    }

    // In the expected keys, a name made only of Latin letters becomes one capitalised word, so
    // "aspirin" and "ASPIRIN" both give "Aspirin". Each ideograph gives its capital initial, and
    // every other code unit gives '#'. A blank or digit among Latin letters therefore turns the
    // whole name into '#'s: "Vitamin C" has 9 units and gives 9 '#'s.
    void sortKey_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("string");
        QTest::addColumn<QString>("pinYin");
        QTest::newRow("Latin letters only") << "aspirin" << "aspirin" << "Aspirin";
        QTest::newRow("Latin in capitals") << "ASPIRIN" << "ASPIRIN" << "Aspirin";
        QTest::newRow("ideographs") << "阿司匹林" << "阿司匹林" << "ASPL";
        QTest::newRow("blanks around are trimmed") << "  二甲双胍\n" << "二甲双胍" << "EJSG";
        QTest::newRow("Latin with a blank") << "Vitamin C" << "Vitamin C" << "#########";
        QTest::newRow("digit first") << "5%葡萄糖" << "5%葡萄糖" << "##PTT";
        QTest::newRow("ideographs mixed with Latin") << "维生素C" << "维生素C" << "WSS#";
        // 𠀀 is U+20000, which is stored as two UTF-16 units, so it gives "##" before the "Y" of 药.
        QTest::newRow("outside the basic plane, one # per code unit") << "𠀀药" << "𠀀药" << "##Y";
        QTest::newRow("empty") << "" << "" << "#";
        QTest::newRow("blanks only") << " \t\r\n " << "" << "#";
    }
    void sortKey() {
        QFETCH(QString, name);
        QFETCH(QString, string);
        QFETCH(QString, pinYin);
        // Each row passes a one-element list, so the single record returned can only belong to
        // that row's name.
        const QList<ChineseString> records = ChineseString::ReturnSortChineseArrar({name});
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().string(), string);
        QCOMPARE(records.first().pinYin(), pinYin);
    }

    void namesSortIntoSectionsWithOthersAfterZ() {
        // Blanks are trimmed, so "   " becomes "" and joins the empty name in "#". The expected
        // order matches a plain code-unit comparison of the keys. In A the keys run "AMXL" <
        // "ASPL" < "Aspirin" = "Aspirin", because 'S' sorts before 's', and the two equal keys
        // keep their input order. In "#" the keys run "#", "#", "#########", "###GML", because '#'
        // sorts before 'G'.
        const QStringList names{"  Vitamin C", "阿司匹林", "硝苯地平", "aspirin", "", "999感冒灵", "阿莫西林",
                                "Zinc", "布洛芬", "   ", "降压灵", "Aspirin"};
        const ChineseString::Sections sections = ChineseString::sections(names);
        QCOMPARE(sections.letters, (QStringList{"A", "B", "J", "X", "Z", "#"}));
        QCOMPARE(sections.rows,
                 (QList<QStringList>{{"阿莫西林", "阿司匹林", "aspirin", "Aspirin"},
                                     {"布洛芬"},
                                     {"降压灵"},
                                     {"硝苯地平"},
                                     {"Zinc"},
                                     {"", "", "Vitamin C", "999感冒灵"}}));
        // IndexArray and LetterSortArray must give exactly the letters and rows of sections(), so
        // callers can use either form.
        QCOMPARE(ChineseString::IndexArray(names), sections.letters);
        QCOMPARE(ChineseString::LetterSortArray(names), sections.rows);
    }

    // Equal names are not merged: three of them stay as three rows in their section.
    void duplicateNamesStayAsManyRows() {
        const QStringList names{"布洛芬", "布洛芬", "阿司匹林", "布洛芬"};
        QCOMPARE(ChineseString::LetterSortArray(names),
                 (QList<QStringList>{{"阿司匹林"}, {"布洛芬", "布洛芬", "布洛芬"}}));
    }

    void nothingGivesNoSections() {
        QVERIFY(ChineseString::IndexArray({}).isEmpty());
        QVERIFY(ChineseString::LetterSortArray({}).isEmpty());
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Matching is a case-sensitive substring test on the untrimmed names. Results keep library
        // order and duplicates, and an empty text finds nothing, not even the empty name.
        QTest::newRow("a part of names, in library order, duplicates kept")
            << "司匹" << QStringList{" 阿司匹林 ", "阿司匹林肠溶片", " 阿司匹林 "};
        QTest::newRow("blanks of the name count") << "林 " << QStringList{" 阿司匹林 ", " 阿司匹林 "};
        QTest::newRow("case-sensitive") << "asp" << QStringList{};
        QTest::newRow("capital as written") << "Asp" << QStringList{"Aspirin"};
        QTest::newRow("digits") << "999" << QStringList{"999感冒灵"};
        QTest::newRow("empty text finds nothing") << "" << QStringList{};
        QTest::newRow("nothing like it") << "胰岛素" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        const QStringList names{" 阿司匹林 ", "Aspirin", "阿司匹林肠溶片", "", "999感冒灵", " 阿司匹林 "};
        QCOMPARE(searchDrugNames(names, text), found);
    }

    void removeSpecialCharacter() {
        // The brackets 【】, the blanks, '/' and ',' are dropped, while '(' and ')' stay.
        QCOMPARE(ChineseString::RemoveSpecialCharacter("【阿司匹林】 100/片, (OTC)"), QString("阿司匹林100片(OTC)"));
        // The set is built from its literal letter by letter: the letters of "&curren;", "&sect;" and
        // "&uml;" are in it too.
        QCOMPARE(ChineseString::RemoveSpecialCharacter("Ointment 5mg"), QString("Oi5g"));
    }
};

QTEST_GUILESS_MAIN(DrugLibraryIndexTest)
#include "tst_drug_library_index.moc"
