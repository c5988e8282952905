/*
 * Builds sort keys for drug names, then orders and groups the names by those keys for the A-to-Z
 * list. sortKey gives each trimmed name its key. listOrder sorts positions by key and moves the
 * "#" keys to the end. sections walks positions in that order and starts a new section whenever
 * the first key character changes. The helpers that take only names run keysOf, listOrder and
 * sections in that order, and trim each name the same way, so keys and shown names stay paired by
 * position.
 */
#include "medication/library/ChineseString.h"

#include "medication/library/ChinesePinyinInitial.h"

#include <algorithm>
#include <numeric>

namespace {

const QString kOtherSection = QStringLiteral("#");

bool isLatinLettersOnly(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

} // namespace

QString ChineseString::sortKey(const QString& trimmedName) {
    if (trimmedName.isEmpty())
        return kOtherSection;
    // Only A to Z and a to z count here, and the case is normalised: "aSPIRIN" becomes "Aspirin".
    if (isLatinLettersOnly(trimmedName))
        return trimmedName.left(1).toUpper() + trimmedName.mid(1).toLower();
    // The key has one character per UTF-16 code unit, so it is as long as the name; the loop fills
    // every slot, as the uninitialised text requires.
    QString key(trimmedName.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar c : trimmedName) {
        // Initials come back in lower case; subtracting 'a' and adding 'A' lifts them to upper
        // case, while '#' passes through unchanged.
        const char letter = ChinesePinyinInitial(c.unicode());
        *out++ = QLatin1Char(letter == '#' ? '#' : char(letter - 'a' + 'A'));
    }
    return key;
}

namespace {

QStringList keysOf(const QStringList& names) {
    QStringList keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.append(ChineseString::sortKey(name.trimmed()));
    return keys;
}

} // namespace

QList<int> ChineseString::listOrder(const QStringList& keys) {
    QList<int> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    // The sort is stable, so equal keys keep their order in names. Keys compare by UTF-16 code, so
    // "ASPL" sorts before "Aspirin", because 'S' is below 's'.
    std::stable_sort(positions.begin(), positions.end(), [&keys](int a, int b) { return keys.at(a) < keys.at(b); });
    // "#" sorts before every letter; those records go after "Z", keeping their order.
    const auto firstLetter = std::find_if(positions.begin(), positions.end(), [&keys](int i) {
        return !keys.at(i).startsWith(QLatin1Char('#'));
    });
    // Every key begins with '#' or with A to Z, and '#' is below 'A', so the '#' keys form a
    // prefix that the rotation moves to the end. Example: keys ["ASPL", "#", "Aspirin"] sort to
    // positions [1, 0, 2] and rotate to [0, 2, 1].
    std::rotate(positions.begin(), firstLetter, positions.end());
    return positions;
}

QList<ChineseString> ChineseString::ReturnSortChineseArrar(const QStringList& names) {
    const QStringList keys = keysOf(names);
    QList<ChineseString> records;
    records.reserve(names.size());
    for (int i : listOrder(keys))
        records.append(ChineseString(names.at(i).trimmed(), keys.at(i)));
    return records;
}

ChineseString::Sections ChineseString::sections(const QStringList& names) {
    const QStringList keys = keysOf(names);
    return sections(names, keys, listOrder(keys));
}

ChineseString::Sections ChineseString::sections(const QStringList& names, const QStringList& keys,
                                                const QList<int>& ordered) {
    Sections sections;
    QChar current;
    for (int i : ordered) {
        const QChar first = keys.at(i).front();
        // The empty check opens the first section, since current starts as a null character; when
        // ordered is in list order, each first letter opens exactly one section.
        if (sections.rows.isEmpty() || first != current) {
            current = first;
            sections.letters.append(QString(first));
            sections.rows.append(QStringList());
            sections.sources.append(QList<int>());
        }
        sections.rows.back().append(names.at(i).trimmed());
        sections.sources.back().append(i);
    }
    return sections;
}

QStringList ChineseString::IndexArray(const QStringList& names) {
    return sections(names).letters;
}

QList<QStringList> ChineseString::LetterSortArray(const QStringList& names) {
    return sections(names).rows;
}

QString ChineseString::RemoveSpecialCharacter(const QString& text) {
    static const QString special = QStringLiteral(
        ",.？、 ~￥#&<>《》[]{}【】^@/￡&curren;|&sect;&uml;「」『』￠￢￣~@#&*——+|《》$_€");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!special.contains(c))
            result.append(c);
    }
    return result;
}
