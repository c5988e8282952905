#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

class QLineEdit;

// Input checks and the application's version text, shared by the input screens and every request; also
// text, date and identity-number helpers, random texts, the cached avatar and the remembered customer number.
class YMUtil {
public:
    // YES when the field exists and its text is not empty (a single blank counts as text).
    static bool validateTextField(const QLineEdit* field);
    // 11 ASCII digits beginning with "1".
    static bool isValidPhone(const QString& text);
    // Every byte of the UTF-8 form is a digit; the empty text passes.
    static bool isValidNumber(const QString& text);
    // The short version text ("major.minor").
    static QString getVersion();

    // The text is not empty.
    static bool validateText(const QString& text);
    // A filled field of 8 to 20 characters without a blank.
    static bool validateTextFieldPassword(const QLineEdit* field);
    // At most two dots and the whole text shaped like name@domain.tld.
    static bool validateEmail(const QString& text);
    // "138****5678" for "13812345678"; a null text when the text is shorter than 11 characters.
    static QString phoneFormat(const QString& text);
    static QString getDeviceNo();
    static QString getStringWithRange(const QString& text, int location, int length);
    // "05" gives "5", "15" stays "15".
    static QString calculationString(const QString& text);

    // "1" for a man, "2" for a woman, from an 18- or 15-character identity number; null when too short.
    static QString JudgmentIsManOrWomanThroughID(const QString& idNumber);
    // The birth date "yyyyMMdd" of an 18- or 15-character identity number; null when too short.
    static QString JudgmentDateThroughID(const QString& idNumber);
    // The name of the document type with that code ("1" to "11", "08" and "09" too); null for others.
    static QString cardTypeChooseFromId(const QString& code);
    // One of the region codes that begin an identity number.
    static bool areaCode(const QString& code);
    // A well-formed resident identity number: 18 characters with a matching check character, or 15 digits.
    static bool Chk18PaperId(const QString& idNumber);

    // "yyyyMMddHHmmss" in local time, both ways.
    static QDateTime dateFromString(const QString& text);
    static QString timeToString(const QDateTime& date);
    static QDateTime getPriousorLaterDateFromDate(const QDateTime& date, int months);
    static int GetYear(const QDateTime& date);
    static int GetMonth(const QDateTime& date);
    static int GetDay(const QDateTime& date);
    // "一月" to "十二月" for 1 to 12; null otherwise.
    static QString getMonthString(int month);

    // A JPEG of best quality as one line of Base64 text, and back.
    static QString imageToString(const QImage& image);
    static QImage stringToImage(const QString& text);

    // 32 random characters of "0" to "9" and "A" to "F".
    static QString randomString();
    // Four random decimal digits.
    static QString createFourRandom();

    // The avatar cache: one user-defaults entry per customer number.
    static void setUserImage(const QImage& image, const QString& name, const QString& custNo);
    // Whether the picture at `path` (a file path or URL) differs from the one cached for the customer.
    static bool needRefreshUserImageWithPath(const QString& path, const QString& custNo);
    // The picture cached for the remembered customer number; null when there is none.
    static QImage userImage();

    // The customer number remembered across launches (kept in the keychain).
    static QString lastCustNo();
    static void setLastCustNo(const QString& custNo);
};
