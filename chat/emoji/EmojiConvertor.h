#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Converts emoji written in the SoftBank carrier encoding (one private-use character each, U+E001 to
// U+E537) to standard Unicode emoji, over a fixed one-to-one table of 456 pairs. The table never changes,
// so the shared converter may be used from any thread.
class EmojiConvertor {
public:
    static EmojiConvertor& sharedInstance();

    // The table in its fixed order (ascending Unicode emoji): each row is {Unicode emoji, SoftBank
    // character}.
    const QList<QStringList>& emojiMap() const { return m_emojiMap; }

    // Every SoftBank character of the table replaced by its Unicode emoji; everything else, private-use
    // characters without a row included, stays as it is. A null text gives a null text.
    QString convertEmojiSoftbankToUnicode(const QString& text) const;

private:
    EmojiConvertor();
    EmojiConvertor(const EmojiConvertor&) = delete;
    EmojiConvertor& operator=(const EmojiConvertor&) = delete;

    QList<QStringList> m_emojiMap;
    QHash<QChar, QString> m_softbankToUnicode;
};
