/*
 * Maps a UTF-16 unit in the range below to a letter from a resource table that is read once,
 * keeping only the file's lowercase letters. When the file is missing or its letter count is
 * wrong, the table stays empty and every unit gives '#'.
 */
#include "medication/library/ChinesePinyinInitial.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcPinyin, "mdv.pinyin")

constexpr char16_t kFirst = 0x4E00;
constexpr char16_t kLast = 0x9FA5;
// 0x9FA5 - 0x4E00 + 1 = 20902 letters, one per unit.
constexpr qsizetype kLetters = kLast - kFirst + 1;

// Generated from ICU by resources/pinyin/generate_pinyin_initials.sh: one letter per ideograph, in lines.
QByteArray loadTable() {
    QFile file(QStringLiteral(":/pinyin/pinyin_initials.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPinyin) << "the pinyin table is missing; every name files under #";
        return {};
    }
    QByteArray letters;
    letters.reserve(kLetters);
    for (const char c : file.readAll()) {
        if (c >= 'a' && c <= 'z')
            letters.append(c);
    }
    if (letters.size() != kLetters) {
        qCWarning(lcPinyin) << "the pinyin table holds" << letters.size() << "letters instead of" << kLetters;
        return {};
    }
    return letters;
}

const QByteArray& table() {
    // Loaded on the first call only; a failed load is not tried again.
    static const QByteArray letters = loadTable();
    return letters;
}

} // namespace

char ChinesePinyinInitial(char16_t unit) {
    const QByteArray& letters = table();
    if (unit < kFirst || unit > kLast || letters.isEmpty())
        return '#';
    // The unit's offset from the range start is its index, so 0x4E00 reads the first letter.
    return letters.at(unit - kFirst);
}
