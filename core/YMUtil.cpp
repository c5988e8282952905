/*
 * Stateless helpers for input checks, identity-number reading and validation, date and text
 * formatting, random texts and an avatar cache. The cache keeps one user-defaults map per customer
 * number, holding the picture as Base64 JPEG text and its file name. setUserImage writes both,
 * needRefreshUserImageWithPath compares the name with a new path, and userImage reads the entry of
 * the customer number that setLastCustNo kept in the keychain. The identity checks share
 * leadingInt and idCheckCharacter, and a 15-character number is widened to 18 before the same
 * tests run.
 */
#include "core/YMUtil.h"

#include "core/ImageCategories.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

#include <QBuffer>
#include <QDebug>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <array>

bool YMUtil::validateTextField(const QLineEdit* field) { return field && !field->text().isEmpty(); }

bool YMUtil::isValidNumber(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Non-ASCII characters give UTF-8 bytes outside '0' to '9' whatever the sign of char, so any
    // of them fails; an empty text never enters the loop and passes.
    for (char c : bytes)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool YMUtil::isValidPhone(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Counting bytes with the digit test means exactly 11 ASCII digits: "13812345678" passes,
    // "23812345678" fails on its first digit.
    return bytes.size() == 11 && isValidNumber(text) && bytes.startsWith('1');
}

QString YMUtil::getVersion() { return QStringLiteral(MDV_VERSION_SHORT); }

namespace {

const QString kKeychainIdentifier = QStringLiteral("Medrova");
const QString kAccountAttribute = QStringLiteral("account");
const QString kImageValueKey = QStringLiteral("value");
const QString kImageNameKey = QStringLiteral("imageName");

// The integer at the start of a text, as a C-style parse reads it ("12ab" is 12, "ab" is 0).
int leadingInt(QStringView text) {
    // Reading stops at the first non-digit, and digits are taken only while the value is below
    // 1,000,000,000: "-12ab" gives -12, "  +7" gives 7.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9' && value < 1'000'000'000; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return int(negative ? -value : value);
}

bool isAsciiDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

// ISO 7064 MOD 11-2 check character over the first 17 characters of an identity number.
QChar idCheckCharacter(QStringView first17) {
    static constexpr std::array<int, 17> weights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char16_t checks[] = u"10X98765432";
    // Each digit among the first 17 characters adds digit times its weight, non-digits add
    // nothing, and the sum modulo 11 picks the character, so seventeen zeros give "1".
    int sum = 0;
    for (qsizetype i = 0; i < 17 && i < first17.size(); ++i)
        if (isAsciiDigit(first17.at(i)))
            sum += (first17.at(i).unicode() - u'0') * weights[size_t(i)];
    return QChar(checks[sum % 11]);
}

// The names of the document types; keys as in the application's strings table.
QString documentTypeName(const QString& key) {
    static const struct {
        const char* key;
        const char* text;
    } names[] = {
        {"ID", "身份证"},
        {"account_thin", "户口簿"},
        {"military_ID", "军官证"},
        {"armed_police_ID", "武警证"},
        {"card_number_of_HongKong_and_Macao", "港澳居民来往内地通行证"},
        {"taiwan_HVPs", "台湾居民来往大陆通行证"},
        {"national_passport", "中国护照"},
        {"foreign_passport", "外国护照"},
        {"temporary_ID_cards", "临时身份证"},
        {"military_soldiers_card", "士兵证"},
        {"military_and_civilian_cadres_cards", "文职干部证"},
    };
    for (const auto& name : names)
        if (key == QLatin1String(name.key))
            return QString::fromUtf8(name.text);
    // A key not in the table comes back unchanged rather than null.
    return key;
}

// The last component of a path or URL text ("a/b.jpg" and "http://h/a/b.jpg" give "b.jpg", "a/b/" gives "b").
QString lastPathComponent(const QString& path) {
    QString trimmed = path;
    // Trailing slashes go first, so "a/b/" gives "b"; a text of slashes alone shrinks to "/" and
    // is returned as is.
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    if (trimmed == QStringLiteral("/"))
        return trimmed;
    // With no slash, lastIndexOf gives -1 and the whole text is returned.
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

// The avatar entry of a customer; empty when missing or not a dictionary.
QVariantMap avatarEntry(const QString& custNo) {
    if (custNo.isEmpty())
        return {};
    // The entry is stored under the customer number itself; a missing entry or one that is not a
    // map reads as empty.
    const QVariant entry = platform::UserDefaults::standard().objectForKey(custNo);
    return entry.typeId() == QMetaType::QVariantMap ? entry.toMap() : QVariantMap();
}

QString textValue(const QVariantMap& map, const QString& key) {
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

bool YMUtil::validateText(const QString& text) {
    return !text.isEmpty();
}

bool YMUtil::validateTextFieldPassword(const QLineEdit* field) {
    if (!field)
        return false;
    const QString text = field->text();
    // Only the length is logged, not the password.
    qDebug().noquote() << QStringLiteral("textfield:::%1").arg(text.size());
    return validateTextField(field) && text.size() >= 8 && text.size() <= 20 && !text.contains(u' ');
}

bool YMUtil::validateEmail(const QString& text) {
    if (text.split(u'.').size() > 3)
        return false;
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}")));
    return pattern.match(text).hasMatch();
}

QString YMUtil::phoneFormat(const QString& text) {
    if (!validateText(text) || text.size() < 11)
        return {};
    // Characters 1-3 and 8-11 are kept around four asterisks; anything past the 11th is dropped.
    return QStringLiteral("%1****%2").arg(text.left(3), text.mid(7, 4));
}

QString YMUtil::getDeviceNo() {
    return QSysInfo::prettyProductName();
}

QString YMUtil::getStringWithRange(const QString& text, int location, int length) {
    if (location < 0 || length < 0)
        return {};
    return text.mid(location, length);
}

QString YMUtil::calculationString(const QString& text) {
    // Only the second-to-last character is tested, so "105" also gives "5", while "15" and "5"
    // come back unchanged.
    if (text.size() >= 2 && text.at(text.size() - 2) == u'0')
        return text.right(1);
    return text;
}

QString YMUtil::JudgmentIsManOrWomanThroughID(const QString& idNumber) {
    // The sex digit is the 17th of an 18-character number and the last of an old 15-character one.
    const qsizetype index = idNumber.size() == 15 ? 14 : idNumber.size() - 2;
    if (index < 0)
        return {};
    const QChar ch = idNumber.at(index);
    const int digit = isAsciiDigit(ch) ? ch.unicode() - u'0' : 0;
    return digit % 2 == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

QString YMUtil::JudgmentDateThroughID(const QString& idNumber) {
    // An old 15-character number holds the birth date as "yyMMdd" from the seventh character, years 19xx.
    if (idNumber.size() == 15)
        return QStringLiteral("19") + idNumber.mid(6, 6);
    if (idNumber.size() < 12)
        return {};
    // The eight characters end four before the end, so "110105199003071234" gives "19900307";
    // other lengths from 12 up are read from the end the same way.
    const QString eight = idNumber.mid(idNumber.size() - 12, 8);
    return eight.left(4) + eight.mid(4, 2) + idNumber.mid(idNumber.size() - 6, 2);
}

QString YMUtil::cardTypeChooseFromId(const QString& code) {
    static const char* const keys[] = {"ID",
                                       "account_thin",
                                       "military_ID",
                                       "armed_police_ID",
                                       "card_number_of_HongKong_and_Macao",
                                       "taiwan_HVPs",
                                       "national_passport",
                                       "foreign_passport",
                                       "temporary_ID_cards",
                                       "military_soldiers_card",
                                       "military_and_civilian_cadres_cards"};
    QString text = code;
    // "08" and "09" lose their leading zero; the value then picks one of 11 names, so "11" gives
    // 文职干部证, while "0", "12" or "x" give null.
    if (text == QStringLiteral("08") || text == QStringLiteral("09"))
        text.remove(0, 1);
    const int value = leadingInt(text);
    if (value < 1 || value > 11)
        return {};
    return documentTypeName(QLatin1String(keys[value - 1]));
}

bool YMUtil::areaCode(const QString& code) {
    // 北京 11 ... 国外 91: the first two digits of a resident identity number.
    static const QStringList codes = {
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
        QStringLiteral("15"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
        QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34"),
        QStringLiteral("35"), QStringLiteral("36"), QStringLiteral("37"), QStringLiteral("41"),
        QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45"),
        QStringLiteral("46"), QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52"),
        QStringLiteral("53"), QStringLiteral("54"), QStringLiteral("61"), QStringLiteral("62"),
        QStringLiteral("63"), QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("71"),
        QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("91")};
    return codes.contains(code);
}

bool YMUtil::Chk18PaperId(const QString& idNumber) {
    QString id = idNumber.toUpper();
    if (id.size() != 15 && id.size() != 18)
        return false;
    if (id.size() == 15) {
        // Widening puts "19" before the yyMMdd and appends the number's own check character, so
        // that check always matches and an old number is tested only on region, date and digits.
        id.insert(6, QStringLiteral("19"));
        id += idCheckCharacter(id);
    }
    if (!areaCode(id.left(2)))
        return false;

    // Year, month and day come from characters 7-10, 11-12 and 13-14: "19900307" is accepted,
    // "19900230" refused. The time 12:01:01 must also exist in local time on that day.
    const QDate birth(leadingInt(QStringView(id).mid(6, 4)), leadingInt(QStringView(id).mid(10, 2)),
                      leadingInt(QStringView(id).mid(12, 2)));
    if (!birth.isValid() || !QDateTime(birth, QTime(12, 1, 1)).isValid())
        return false;

    for (qsizetype i = 0; i < 18; ++i)
        if (!isAsciiDigit(id.at(i)) && !(i == 17 && id.at(i) == u'X'))
            return false;
    return idCheckCharacter(QStringView(id).left(17)) == id.at(17);
}

QDateTime YMUtil::dateFromString(const QString& text) {
    return QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
}

QString YMUtil::timeToString(const QDateTime& date) {
    if (!date.isValid())
        return {};
    // Converted to local time first, so the digits are local wall-clock time whatever zone the
    // value carries.
    const QString text = date.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    qDebug().noquote() << QStringLiteral("time str is : %1").arg(text);
    return text;
}

QDateTime YMUtil::getPriousorLaterDateFromDate(const QDateTime& date, int months) {
    return date.addMonths(months);
}

int YMUtil::GetYear(const QDateTime& date) {
    return date.toLocalTime().date().year();
}

int YMUtil::GetMonth(const QDateTime& date) {
    return date.toLocalTime().date().month();
}

int YMUtil::GetDay(const QDateTime& date) {
    return date.toLocalTime().date().day();
}

QString YMUtil::getMonthString(int month) {
    static const char* const names[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                        "七月", "八月", "九月", "十月", "十一月", "十二月"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(names[month - 1]);
}

QString YMUtil::imageToString(const QImage& image) {
    if (image.isNull())
        return {};
    // Written at quality 100 into memory; a null image or failed encoding gives a null text, not
    // empty Base64.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 100))
        return {};
    return VQBase64::base64Encoding(jpeg);
}

QImage YMUtil::stringToImage(const QString& text) {
    return QImage::fromData(VQBase64::dataWithBase64EncodedString(text));
}

QString YMUtil::randomString() {
    static constexpr char16_t characters[] = u"ABCDEF0123456789";
    QString text;
    text.reserve(32);
    // Each of the 32 characters is drawn separately from the 16, so repeats occur; the result is
    // also logged.
    for (int i = 0; i < 32; ++i)
        text += QChar(characters[QRandomGenerator::global()->bounded(16)]);
    qDebug().noquote() << text;
    return text;
}

QString YMUtil::createFourRandom() {
    QString text;
    // Digits are drawn separately, so leading zeros stay: "0071" is possible.
    for (int i = 0; i < 4; ++i)
        text += QString::number(QRandomGenerator::global()->bounded(10));
    return text;
}

void YMUtil::setUserImage(const QImage& image, const QString& name, const QString& custNo) {
    // Without a customer number there is no entry to write.
    if (custNo.isEmpty()) {
        qWarning() << "user image: no customer number, not stored";
        return;
    }
    auto& defaults = platform::UserDefaults::standard();
    // The whole entry is replaced, and this name is what needRefreshUserImageWithPath later
    // compares.
    defaults.setObject(QVariantMap{{kImageValueKey, imageToString(image)}, {kImageNameKey, name}}, custNo);
    defaults.synchronize();
}

bool YMUtil::needRefreshUserImageWithPath(const QString& path, const QString& custNo) {
    const QVariantMap entry = avatarEntry(custNo);
    if (!entry.contains(kImageNameKey))
        return true;
    return textValue(entry, kImageNameKey) != lastPathComponent(path);
}

QImage YMUtil::userImage() {
    // Uses the keychain's customer number, not one passed in, and needs a stored name although
    // only the value is decoded.
    const QVariantMap entry = avatarEntry(lastCustNo());
    if (!entry.contains(kImageNameKey))
        return {};
    return stringToImage(textValue(entry, kImageValueKey));
}

QString YMUtil::lastCustNo() {
    return platform::Keychain::item(kKeychainIdentifier).attribute(kAccountAttribute);
}

void YMUtil::setLastCustNo(const QString& custNo) {
    platform::Keychain::item(kKeychainIdentifier).setAttribute(kAccountAttribute, custNo);
}
