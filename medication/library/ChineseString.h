#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A name of the drug library as the A-to-Z list files it: the name trimmed (`string`) and its sort key
// (`pinYin`): a name of Latin letters only is itself with a capital first letter ("Aspirin"); any other
// name has one upper-case letter per UTF-16 code unit, the pinyin initial of an ideograph and "#" for
// everything else ("阿司匹林" is "ASPL", "Vitamin C" is "#######"); a name empty after trimming is "#".
// Keys compare by character code; keys beginning with "#" come after "Z", in their order.
class ChineseString {
public:
    ChineseString() = default;
    ChineseString(QString string, QString pinYin) : m_string(std::move(string)), m_pinYin(std::move(pinYin)) {}

    const QString& string() const { return m_string; }
    const QString& pinYin() const { return m_pinYin; }

    // The list's sections, sorted once: each section's letter (the first character of its keys) and its
    // trimmed names, in order. IndexArray and LetterSortArray are its two halves. `sources` holds, for each
    // row, the position of its name in the given list, so a row leads back to the very entry it shows.
    struct Sections {
        QStringList letters;
        QList<QStringList> rows;
        QList<QList<int>> sources;
    };
    static Sections sections(const QStringList& names);
    // The positions of the keys in list order (keys[i] is sortKey of names[i] trimmed).
    static QList<int> listOrder(const QStringList& keys);
    // The sections of the names at these positions, given in list order (listOrder, or a part of it kept in
    // its order); `sources` holds those positions.
    static Sections sections(const QStringList& names, const QStringList& keys, const QList<int>& ordered);

    // The records of the names, in list order.
    static QList<ChineseString> ReturnSortChineseArrar(const QStringList& names);
    // The section letters, once per run of equal first key characters.
    static QStringList IndexArray(const QStringList& names);
    // The trimmed names, one inner list per section.
    static QList<QStringList> LetterSortArray(const QStringList& names);
    // The text without any character of the punctuation set the list once stripped from names.
    static QString RemoveSpecialCharacter(const QString& text);

    static QString sortKey(const QString& trimmedName);

private:
    QString m_string;
    QString m_pinYin;
};
