/*
 * Checks the YMUtil validators, formatters, identity-number and date helpers, and how the last
 * customer number and cached avatar persist. initTestCase prepares the suite once, and init resets
 * the data folder before every case. Cases that write to the keychain file or to user defaults
 * therefore never see each other's data. The persistence cases read the stored files back
 * directly, or remove and restore them, to show that stored state alone is what later calls find.
 */
#include "core/YMUtil.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Each slot runs after init has emptied the data folder, so no case may rely on state left by an
// earlier one.
class TestYMUtil : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void isValidPhone_data();
    void isValidPhone();
    void validateTextField_data();
    void validateTextField();
    void validateTextFieldPassword_data();
    void validateTextFieldPassword();
    void validateEmail_data();
    void validateEmail();
    void phoneFormat_data();
    void phoneFormat();
    void calculationString_data();
    void calculationString();

    void chk18PaperId_data();
    void chk18PaperId();
    void sexAndBirthDateFromId_data();
    void sexAndBirthDateFromId();
    void cardTypeChooseFromId_data();
    void cardTypeChooseFromId();

    void getMonthString_data();
    void getMonthString();
    void datesUseLocalTime();
    void randomTexts();

    void keychainKeepsAttributesOwnerOnly();
    void lastCustNoSurvivesRestart();
    void avatarCacheRoundTrip();
    void avatarCacheToleratesDamagedEntries();
};

void TestYMUtil::initTestCase() {
    testsupport::TestEnvironment::initSuite();
}

// Every case starts from an empty data folder, as on a first launch.
void TestYMUtil::init() {
    testsupport::TestEnvironment::resetCase();
}

void TestYMUtil::isValidPhone_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // A valid number is exactly 11 characters, begins with 1 and is all digits; each other row
    // breaks one of these rules.
    QTest::newRow("11 digits from 1") << "13812345678" << true;
    QTest::newRow("10 digits") << "1381234567" << false;
    QTest::newRow("12 digits") << "138123456789" << false;
    QTest::newRow("with a blank") << "138 2345678" << false;
    QTest::newRow("begins with 2") << "23812345678" << false;
    // The last character is a full-width digit. QChar::isDigit accepts it, but it must be rejected
    // here, so only ASCII 0-9 count.
    QTest::newRow("full-width digit") << QString::fromUtf8("1381234567８") << false;
    QTest::newRow("empty") << "" << false;
}

void TestYMUtil::isValidPhone() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(YMUtil::isValidPhone(text), valid);
}

void TestYMUtil::validateTextField_data() {
    QTest::addColumn<bool>("hasField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no field") << false << "" << false;
    QTest::newRow("empty") << true << "" << false;
    // A single blank counts as content, so the check does not trim whitespace.
    QTest::newRow("one blank") << true << " " << true;
    QTest::newRow("text") << true << "abc" << true;
}

void TestYMUtil::validateTextField() {
    QFETCH(bool, hasField);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    std::unique_ptr<QLineEdit> field;
    if (hasField) {
        field = std::make_unique<QLineEdit>();
        // keyClicks types into the field as a user would, and the comparison confirms that the
        // text arrived before validation.
        QTest::keyClicks(field.get(), text);
        QCOMPARE(field->text(), text);
    }
    // With no field a null pointer is passed, which must give false.
    QCOMPARE(YMUtil::validateTextField(field.get()), valid);
}

void TestYMUtil::validateTextFieldPassword_data() {
    QTest::addColumn<bool>("hasField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no field") << false << "" << false;
    // The length bounds are 8 to 20 inclusive, tested on both sides. A blank anywhere fails even
    // at a valid length.
    QTest::newRow("7 characters") << true << "abcdefg" << false;
    QTest::newRow("8 characters") << true << "abcdefgh" << true;
    QTest::newRow("20 characters") << true << QString(20, u'a') << true;
    QTest::newRow("21 characters") << true << QString(21, u'a') << false;
    QTest::newRow("with a blank") << true << "abcd efgh" << false;
}

void TestYMUtil::validateTextFieldPassword() {
    QFETCH(bool, hasField);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    std::unique_ptr<QLineEdit> field;
    if (hasField) {
        field = std::make_unique<QLineEdit>();
        // Password echo mode only masks the display; text() still returns the typed characters.
        field->setEchoMode(QLineEdit::Password);
        QTest::keyClicks(field.get(), text);
    }
    QCOMPARE(YMUtil::validateTextFieldPassword(field.get()), valid);
}

void TestYMUtil::validateEmail_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "lilei@example.com" << true;
    QTest::newRow("three parts at dots") << "li.lei@example.cn" << true;
    // Split at dots, the row above gives three parts and this one gives four, and four must be
    // rejected.
    QTest::newRow("four parts at dots") << "li.lei@mail.example.cn" << false;
    QTest::newRow("plus and percent") << "li+lei%1@example.org" << true;
    QTest::newRow("no at") << "lilei.example.com" << false;
    // A five-letter and a one-letter top-level part are rejected, while the two- and three-letter
    // ones in other rows pass.
    QTest::newRow("tld too long") << "lilei@example.comcn" << false;
    QTest::newRow("tld too short") << "lilei@example.c" << false;
    // The whole string must match, so text after a valid address makes it fail.
    QTest::newRow("trailing text") << "lilei@example.com x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestYMUtil::validateEmail() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(YMUtil::validateEmail(text), valid);
}

void TestYMUtil::phoneFormat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("11 digits") << "13812345678"
                               << "138****5678";
    // For 12 digits the tail is still 5678. Indices 3 to 6 become asterisks and the four
    // characters from index 7 follow, rather than the last four.
    QTest::newRow("longer") << "138123456789"
                            << "138****5678";
    QTest::newRow("empty") << "" << QString();
    // Seven characters is too short to format, and the result must be a null string.
    QTest::newRow("too short") << "1381234" << QString();
}

void TestYMUtil::phoneFormat() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString formatted = YMUtil::phoneFormat(text);
    QCOMPARE(formatted, expected);
    // QString equality treats null and empty as equal, so nullness is compared separately.
    QCOMPARE(formatted.isNull(), expected.isNull());
}

void TestYMUtil::calculationString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The rows agree with keeping the last two characters and dropping a leading zero: 2009 keeps
    // 09, which becomes 9; 05 becomes 5; 15 and a lone 0 are unchanged.
    QTest::newRow("05") << "05"
                        << "5";
    QTest::newRow("15") << "15"
                        << "15";
    QTest::newRow("2009") << "2009"
                          << "9";
    QTest::newRow("one character") << "0"
                                   << "0";
    QTest::newRow("empty") << ""
                           << "";
}

void TestYMUtil::calculationString() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(YMUtil::calculationString(text), expected);
}

void TestYMUtil::chk18PaperId_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valid");
    // The final check character may be X in either case.
    QTest::newRow("check character X") << "11010519491231002X" << true;
    QTest::newRow("lower-case x") << "11010519491231002x" << true;
    QTest::newRow("check digit 1") << "320106198506151231" << true;
    QTest::newRow("29 February of a leap year") << "110105198002290013" << true;
    // A 15-character number is accepted after widening, with its two-digit year 90 read as 1990.
    QTest::newRow("15 characters widened") << "440304900307211" << true;
    QTest::newRow("16 characters") << "1101051949123100" << false;
    // Lengths other than 15 and 18 fail outright.
    QTest::newRow("17 characters") << "11010519491231002" << false;
    // Changing only the check digit must make the number fail.
    QTest::newRow("wrong check character") << "320106198506151232" << false;
    // X is allowed only in the final position.
    QTest::newRow("X where a digit is due") << "110X0519491231002X" << false;
    // An area code of 99 fails even at the right length.
    QTest::newRow("area 99") << "990304199003072117" << false;
    // The birth date is checked as a real calendar date: 30 February fails at both lengths, and 29
    // February 1980 passes.
    QTest::newRow("30 February") << "440304199002302112" << false;
    QTest::newRow("15 characters, 30 February") << "440304900230211" << false;
    QTest::newRow("letters") << "ABCDEFGHIJKLMNOPQR" << false;
    QTest::newRow("empty") << "" << false;
}

void TestYMUtil::chk18PaperId() {
    QFETCH(QString, id);
    QFETCH(bool, valid);
    QCOMPARE(YMUtil::Chk18PaperId(id), valid);
}

void TestYMUtil::sexAndBirthDateFromId_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("birth");
    // Sex comes back as the text 1 for a man and 2 for a woman, and the birth date as eight
    // digits, year first. A 15-character number gains the century 19.
    QTest::newRow("18, woman") << "11010519491231002X"
                               << "2"
                               << "19491231";
    QTest::newRow("18, man") << "320106198506151231"
                             << "1"
                             << "19850615";
    QTest::newRow("15, man") << "440304900307211"
                             << "1"
                             << "19900307";
    // Input too short to hold a date must give empty results for both; QCOMPARE does not
    // distinguish null from empty here.
    QTest::newRow("too short") << "1" << QString() << QString();
}

void TestYMUtil::sexAndBirthDateFromId() {
    QFETCH(QString, id);
    QFETCH(QString, sex);
    QFETCH(QString, birth);
    QCOMPARE(YMUtil::JudgmentIsManOrWomanThroughID(id), sex);
    QCOMPARE(YMUtil::JudgmentDateThroughID(id), birth);
}

void TestYMUtil::cardTypeChooseFromId_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << "1" << QString::fromUtf8("身份证");
    // A leading zero is ignored, so 1 and 01 name the same document type.
    QTest::newRow("01") << "01" << QString::fromUtf8("身份证");
    QTest::newRow("08") << "08" << QString::fromUtf8("外国护照");
    QTest::newRow("09") << "09" << QString::fromUtf8("临时身份证");
    QTest::newRow("11") << "11" << QString::fromUtf8("文职干部证");
    // The codes 0 and 12 and empty input give no name.
    QTest::newRow("0") << "0" << QString();
    QTest::newRow("12") << "12" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestYMUtil::cardTypeChooseFromId() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(YMUtil::cardTypeChooseFromId(code), name);
}

void TestYMUtil::getMonthString_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << QString::fromUtf8("一月");
    QTest::newRow("11") << 11 << QString::fromUtf8("十一月");
    QTest::newRow("12") << 12 << QString::fromUtf8("十二月");
    // Months outside 1 to 12 give no name.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("13") << 13 << QString();
}

void TestYMUtil::getMonthString() {
    QFETCH(int, month);
    QFETCH(QString, name);
    QCOMPARE(YMUtil::getMonthString(month), name);
}

void TestYMUtil::datesUseLocalTime() {
    // The text is fourteen digits, from year to second, with no separators.
    const QDateTime parsed = YMUtil::dateFromString(QStringLiteral("20240131083005"));
    QVERIFY(parsed.isValid());
    // The result must carry local time, so it equals a QDateTime built without an explicit spec.
    QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
    QCOMPARE(parsed, QDateTime(QDate(2024, 1, 31), QTime(8, 30, 5)));
    QCOMPARE(YMUtil::timeToString(parsed), QStringLiteral("20240131083005"));
    // A UTC moment is written as the local wall-clock time.
    QCOMPARE(YMUtil::timeToString(parsed.toUTC()), QStringLiteral("20240131083005"));
    // A date with hyphens does not fit the fixed pattern and gives an invalid result.
    QVERIFY(!YMUtil::dateFromString(QStringLiteral("2024-01-31")).isValid());
    // Formatting an invalid date gives a null string.
    QVERIFY(YMUtil::timeToString(QDateTime()).isNull());

    // A month on from 31 January lands on the last day of February.
    const QDateTime later = YMUtil::getPriousorLaterDateFromDate(parsed, 1);
    // 2024 is a leap year, so the day is clamped to 29. Two months back from 31 January gives 30
    // November 2023, again clamped to the month's length.
    QCOMPARE(later.date(), QDate(2024, 2, 29));
    QCOMPARE(YMUtil::getPriousorLaterDateFromDate(parsed, -2).date(), QDate(2023, 11, 30));
    QCOMPARE(YMUtil::GetYear(later), 2024);
    QCOMPARE(YMUtil::GetMonth(later), 2);
    QCOMPARE(YMUtil::GetDay(later), 29);
}

void TestYMUtil::randomTexts() {
    // Identifiers must be 32 upper-case hexadecimal characters, and codes exactly four ASCII
    // digits.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString id = YMUtil::randomString();
        QVERIFY2(hex.match(id).hasMatch(), qPrintable(id));
        seen.insert(id);
        const QString code = YMUtil::createFourRandom();
        QVERIFY2(four.match(code).hasMatch(), qPrintable(code));
    }
    // All 20 identifiers must be distinct; a set smaller than 20 means a repeat.
    QCOMPARE(seen.size(), 20);
}

void TestYMUtil::keychainKeepsAttributesOwnerOnly() {
    auto item = platform::Keychain::item(QStringLiteral("Medrova"));
    // On a fresh data folder the item has no attributes and the file does not exist yet, so only
    // the first write creates it.
    QVERIFY(item.attribute(QStringLiteral("account")).isEmpty());
    QVERIFY(!QFile::exists(platform::Keychain::filePath()));

    QVERIFY(item.setAttribute(QStringLiteral("account"), QStringLiteral("first")));
    QVERIFY(item.setAttribute(QStringLiteral("service"), QStringLiteral("login")));
    // Setting account a second time replaces the first value, and a second item is stored
    // alongside the first rather than over it.
    QVERIFY(item.setAttribute(QStringLiteral("account"), QStringLiteral("second")));
    QVERIFY(platform::Keychain::item(QStringLiteral("Other"))
                .setAttribute(QStringLiteral("account"), QStringLiteral("other")));

    // Owner, group and other bits only (the "user" bits repeat the owner's for the current user).
    QCOMPARE(QFile::permissions(platform::Keychain::filePath()) & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // What is on disk is what a new launch reads.
    QFile file(platform::Keychain::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds one JSON object keyed by item name, and each value is an object mapping
    // attribute names to strings.
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(stored.value("Medrova").toObject().value("account").toString(), QStringLiteral("second"));
    QCOMPARE(stored.value("Medrova").toObject().value("service").toString(), QStringLiteral("login"));
    QCOMPARE(stored.value("Other").toObject().value("account").toString(), QStringLiteral("other"));

    // A damaged file reads as empty and is set aside, not overwritten.
    file.close();
    // Truncating the file and writing broken JSON into it simulates a damaged file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{not json");
    file.close();
    QVERIFY(
        platform::Keychain::item(QStringLiteral("Medrova")).attribute(QStringLiteral("account")).isEmpty());
    // After the failed read, a file named like the original plus .damaged must exist.
    QVERIFY(QFile::exists(platform::Keychain::filePath() + QStringLiteral(".damaged")));
}

void TestYMUtil::lastCustNoSurvivesRestart() {
    // The last customer number is stored as the account attribute of the same item used above, so
    // it lives in the keychain file.
    QVERIFY(YMUtil::lastCustNo().isEmpty());
    YMUtil::setLastCustNo(QStringLiteral("13812345678"));
    QCOMPARE(YMUtil::lastCustNo(), QStringLiteral("13812345678"));
    QCOMPARE(platform::Keychain::item(QStringLiteral("Medrova")).attribute(QStringLiteral("account")),
             QStringLiteral("13812345678"));
    // The number lives in the file alone, so a new launch finds it: gone without the file, back with it.
    const QString path = platform::Keychain::filePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(QFile::remove(path));
    // Once the file is removed the number is gone, which shows that it is read from disk on each
    // call rather than held in memory.
    QVERIFY(YMUtil::lastCustNo().isEmpty());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Writing the saved bytes back brings the number back.
    QCOMPARE(YMUtil::lastCustNo(), QStringLiteral("13812345678"));
}

void TestYMUtil::avatarCacheRoundTrip() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    // The entry is keyed by customer number and holds the image name and the picture as text.
    YMUtil::setUserImage(picture, QStringLiteral("head_1.jpg"), QStringLiteral("C100"));

    // The entry is written through at once.
    platform::UserDefaults::standard().reload();
    const QVariantMap entry = platform::UserDefaults::standard().objectForKey(QStringLiteral("C100")).toMap();
    QCOMPARE(entry.value("imageName").toString(), QStringLiteral("head_1.jpg"));
    // The stored picture text must be a single line, with no newline characters.
    QVERIFY(!entry.value("value").toString().contains(u'\n'));

    // The rows expect only the final name in the path to matter. A full URL or the bare name
    // matches; a different name or an unknown customer needs a refresh.
    QVERIFY(!YMUtil::needRefreshUserImageWithPath(QStringLiteral("http://img.example.cn/u/head_1.jpg"),
                                                  QStringLiteral("C100")));
    QVERIFY(!YMUtil::needRefreshUserImageWithPath(QStringLiteral("head_1.jpg"), QStringLiteral("C100")));
    QVERIFY(YMUtil::needRefreshUserImageWithPath(QStringLiteral("http://img.example.cn/u/head_2.jpg"),
                                                 QStringLiteral("C100")));
    QVERIFY(YMUtil::needRefreshUserImageWithPath(QStringLiteral("http://img.example.cn/u/head_1.jpg"),
                                                 QStringLiteral("C200")));

    // The stored picture is read under the remembered customer number.
    QVERIFY(YMUtil::userImage().isNull());
    YMUtil::setLastCustNo(QStringLiteral("C100"));
    const QImage cached = YMUtil::userImage();
    QCOMPARE(cached.size(), picture.size());
    const QColor centre = cached.pixelColor(20, 15);
    // A tolerance of 3 per channel allows for small colour drift after the stored round trip.
    QVERIFY2(qAbs(centre.red() - 200) <= 3 && qAbs(centre.green() - 40) <= 3 && qAbs(centre.blue() - 40) <= 3,
             qPrintable(centre.name()));
    YMUtil::setLastCustNo(QStringLiteral("C200"));
    // Another customer's number finds no entry.
    QVERIFY(YMUtil::userImage().isNull());

    // Without a customer number nothing is written.
    YMUtil::setUserImage(picture, QStringLiteral("head_3.jpg"), QString());
    // An empty customer number must not create an entry under an empty key.
    QVERIFY(!platform::UserDefaults::standard().contains(QString()));
}

void TestYMUtil::avatarCacheToleratesDamagedEntries() {
    auto& defaults = platform::UserDefaults::standard();
    // Three broken entries are stored: a plain string, a map holding numbers instead of strings,
    // and a map whose value is not Base64.
    defaults.setObject(QStringLiteral("not a dictionary"), QStringLiteral("C1"));
    defaults.setObject(QVariantMap{{"imageName", 7}, {"value", 3}}, QStringLiteral("C2"));
    defaults.setObject(QVariantMap{{"imageName", "a.jpg"}, {"value", "@@not base64@@"}},
                       QStringLiteral("C3"));

    QVERIFY(YMUtil::needRefreshUserImageWithPath(QStringLiteral("a.jpg"), QStringLiteral("C1")));
    // The number 7 is not matched against the text 7, so this entry still asks for a refresh.
    QVERIFY(YMUtil::needRefreshUserImageWithPath(QStringLiteral("7"), QStringLiteral("C2")));
    // An empty path with an empty customer number also asks for a refresh.
    QVERIFY(YMUtil::needRefreshUserImageWithPath(QString(), QString()));
    for (const char* custNo : {"C1", "C2", "C3"}) {
        YMUtil::setLastCustNo(QString::fromLatin1(custNo));
        // Each damaged entry must read as no image at all.
        QVERIFY(YMUtil::userImage().isNull());
    }
}

QTEST_MAIN(TestYMUtil)
#include "tst_ymutil.moc"
