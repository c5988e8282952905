/*
 * Prepares text for logging. mask runs three regular-expression replacements over a copy of the
 * text. replyLogText first writes a parsed reply as compact JSON with BoundedJsonWriter, adds an
 * ellipsis when the writer cut it, then masks the result. Because masking comes after cutting,
 * writeString avoids splitting a word that could be a digest.
 */
#include "core/SecretMask.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Size of the written text at which the writer stops.
constexpr qsizetype kMaxLogChars = 4096;
// Length of the hex words the digest pattern masks, and how far a cut may run past the limit to
// finish such a word.
constexpr qsizetype kDigestLength = 32;

// Writes a parsed reply as compact JSON until the text reaches the logged length, so that a large reply
// costs no more to log than its first few kilobytes.
class BoundedJsonWriter {
public:
    explicit BoundedJsonWriter(qsizetype limit) : m_limit(limit) {}

    // False once the limit was reached and the text cut.
    bool write(const QVariant& value) {
        // Checked on every value, so writing stops as soon as the text reaches the limit, however
        // deep the nesting.
        if (full())
            return false;
        switch (value.typeId()) {
        case QMetaType::QVariantMap:
            return writeMap(value.toMap());
        case QMetaType::QVariantList:
            return writeList(value.toList());
        case QMetaType::QString:
            return writeString(value.toString());
        case QMetaType::Bool:
            // Booleans, numbers and null are written without a length check; only strings are cut
            // midway.
            m_out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            m_out += number(value.toDouble());
            return true;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            m_out += value.toString();
            return true;
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            m_out += QLatin1String("null");
            return true;
        default:
            // Any other type is written as a JSON string of its text form.
            return writeString(value.toString());
        }
    }

    QString text() const { return m_out; }
    bool cut() const { return m_cut; }

private:
    bool full() {
        // Records the cut the first time the limit is found reached, so replyLogText can add the
        // ellipsis.
        if (m_out.size() < m_limit)
            return false;
        m_cut = true;
        return true;
    }

    bool writeMap(const QVariantMap& map) {
        // QVariantMap iterates in key order, so objects are written with their keys sorted.
        m_out += QLatin1Char('{');
        bool first = true;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!first)
                m_out += QLatin1Char(',');
            first = false;
            // Stops after a key that was cut or that filled the text, leaving the object unclosed;
            // the ellipsis marks the cut.
            if (!writeString(it.key()) || full())
                return false;
            m_out += QLatin1Char(':');
            if (!write(it.value()))
                return false;
        }
        m_out += QLatin1Char('}');
        return true;
    }

    bool writeList(const QVariantList& list) {
        m_out += QLatin1Char('[');
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i)
                m_out += QLatin1Char(',');
            // A false result from a nested value ends the whole write, leaving the list unclosed.
            if (!write(list.at(i)))
                return false;
        }
        m_out += QLatin1Char(']');
        return true;
    }

    // A text too long for what is left is cut, but not inside a word of up to a digest's length: half a
    // digest would escape the mask, which recognises whole words.
    bool writeString(const QString& text) {
        m_out += QLatin1Char('"');
        qsizetype end = text.size();
        // Space left after the opening quote, e.g. 4090 characters written gives room for 6.
        const qsizetype room = qMax<qsizetype>(0, m_limit - m_out.size());
        const bool tooLong = end > room;
        if (tooLong) {
            end = room;
            // Worked case: with room 6 and a 50-character run of letters and digits, the cut moves
            // to min(50, 6 + 32) = 38 characters, so the word is carried on whole when it is no
            // longer than 32.
            const qsizetype wordEnd = qMin(text.size(), room + kDigestLength);
            while (end < wordEnd && text.at(end).isLetterOrNumber())
                ++end;
        }
        for (qsizetype i = 0; i < end; ++i)
            appendEscaped(text.at(i));
        if (tooLong) {
            m_cut = true;
            return false;
        }
        // The closing quote is written only for a string written whole.
        m_out += QLatin1Char('"');
        return true;
    }

    void appendEscaped(QChar c) {
        switch (c.unicode()) {
        case '"':
            m_out += QLatin1String("\\\"");
            break;
        case '\\':
            m_out += QLatin1String("\\\\");
            break;
        case '\n':
            m_out += QLatin1String("\\n");
            break;
        case '\r':
            m_out += QLatin1String("\\r");
            break;
        case '\t':
            m_out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                m_out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                m_out += c;
        }
    }

    static QString number(double d) {
        // Whole numbers as integers, like QJsonDocument writes them.
        if (qIsFinite(d) && qAbs(d) < 9007199254740992.0 && d == double(qint64(d)))
            return QString::number(qint64(d));
        // Other values use the shortest text that reads back to the same double.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }

    qsizetype m_limit;
    QString m_out;
    bool m_cut = false;
};

} // namespace

QString SecretMask::mask(const QString& text) {
    static const QString keys = QStringLiteral(
        "password|passwd|pwd|voipPwd|newPassword|oldPassword|token|uptoken|upToken|appToken|appKey|app_key|"
        "secret|captcha|code|verifyCode|authCode|smsCode");
    // key=value in a query or form body
    static const QRegularExpression pair(QStringLiteral("((?:^|[?&\\s])(?:%1)=)[^&\\s]*").arg(keys),
                                         QRegularExpression::CaseInsensitiveOption);
    // "key":"value" or "key":value in JSON
    static const QRegularExpression json(
        QStringLiteral("(\"(?:%1)\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)").arg(keys),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digest(QStringLiteral("\\b[0-9A-Fa-f]{32}\\b"));
    QString out = text;
    // Keeps the key and the equals sign and replaces the value, e.g. ?token=abc&x=1 becomes
    // ?token=****&x=1.
    out.replace(pair, QStringLiteral("\\1****"));
    // Quoted and bare values both become a quoted mask, e.g. "code":123 becomes "code":"****".
    out.replace(json, QStringLiteral("\\1\"****\""));
    // Runs last, on text already masked by key, and replaces any standalone 32-hex-digit word
    // wherever it appears.
    out.replace(digest, QStringLiteral("****"));
    return out;
}

QString SecretMask::replyLogText(const QVariant& reply) {
    // An invalid variant is reported as "(nothing)" and is not masked.
    if (!reply.isValid())
        return QStringLiteral("(nothing)");
    BoundedJsonWriter writer(kMaxLogChars);
    writer.write(reply);
    QString text = writer.text();
    if (writer.cut())
        text += QStringLiteral("…");
    return mask(text);
}
