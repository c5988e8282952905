#include "medication/library/ChineseString.h"

#include "medication/library/ChinesePinyinInitial.h"

#include <algorithm>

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
    if (isLatinLettersOnly(trimmedName))
        return trimmedName.left(1).toUpper() + trimmedName.mid(1).toLower();
    QString key(trimmedName.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar c : trimmedName) {
        const char letter = ChinesePinyinInitial(c.unicode());
        *out++ = QLatin1Char(letter == '#' ? '#' : char(letter - 'a' + 'A'));
    }
    return key;
}

struct ChineseString::Sorted {
    ChineseString record;
    int source = 0;
};

QList<ChineseString::Sorted> ChineseString::sorted(const QStringList& names) {
    QList<Sorted> records;
    records.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        QString trimmed = names.at(i).trimmed();
        QString key = sortKey(trimmed);
        records.append(Sorted{ChineseString(std::move(trimmed), std::move(key)), i});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Sorted& a, const Sorted& b) { return a.record.m_pinYin < b.record.m_pinYin; });
    // "#" sorts before every letter; those records go after "Z", keeping their order.
    const auto firstLetter = std::find_if(records.begin(), records.end(), [](const Sorted& r) {
        return !r.record.m_pinYin.startsWith(QLatin1Char('#'));
    });
    std::rotate(records.begin(), firstLetter, records.end());
    return records;
}

QList<ChineseString> ChineseString::ReturnSortChineseArrar(const QStringList& names) {
    QList<ChineseString> records;
    records.reserve(names.size());
    for (Sorted& s : sorted(names))
        records.append(std::move(s.record));
    return records;
}

ChineseString::Sections ChineseString::sections(const QStringList& names) {
    Sections sections;
    QChar current;
    for (Sorted& s : sorted(names)) {
        const QChar first = s.record.m_pinYin.front();
        if (sections.rows.isEmpty() || first != current) {
            current = first;
            sections.letters.append(QString(first));
            sections.rows.append(QStringList());
            sections.sources.append(QList<int>());
        }
        sections.rows.back().append(std::move(s.record.m_string));
        sections.sources.back().append(s.source);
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
