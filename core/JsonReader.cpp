/*
 * Parses JSON text into a QVariant tree by recursive descent over the raw bytes, with one Parser
 * per read. run requires an object or array at the top, then parseValue dispatches on each value's
 * first byte to the object, array, string, literal or number readers, all of which advance one
 * shared cursor m_p toward m_end. Any reader that fails reports through fail, and the first
 * message recorded is the one returned. Short strings go through a cache keyed by their raw bytes,
 * and array elements collect in per-depth scratch vectors that are reused from one array to the
 * next.
 */
#include "core/JsonReader.h"

#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The top value is at depth 0 and each member or element is one deeper, so a value at depth 512 is
// still read and any value at 513, even a scalar, fails.
constexpr int kMaxDepth = 512;

class Parser {
public:
    explicit Parser(const QByteArray& text) : m_p(text.constData()), m_end(text.constData() + text.size()) {}

    // The leading check rejects a scalar at the top, such as "42", before any parsing, and the
    // trailing check rejects anything but whitespace after the value, so "{} x" fails while "{}
    // \n" succeeds.
    JsonReader::Result run() {
        JsonReader::Result result;
        skipSpace();
        if (m_p >= m_end || (*m_p != '{' && *m_p != '[')) {
            result.error = QStringLiteral("an object or an array is expected");
            return result;
        }
        QVariant value;
        if (!parseValue(value, 0)) {
            result.error = m_error;
            return result;
        }
        skipSpace();
        if (m_p != m_end) {
            result.error = QStringLiteral("garbage after the value");
            return result;
        }
        result.value = std::move(value);
        result.ok = true;
        return result;
    }

private:
    // Keeps only the first message, so the innermost failure's text survives as callers return
    // false up the stack.
    bool fail(const char* message) {
        if (m_error.isEmpty())
            m_error = QString::fromLatin1(message);
        return false;
    }

    void skipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // The whole word must match, so "tru" at the end of the text fails; only the word is consumed,
    // so in "truex" the "x" later fails as a missing separator.
    bool literal(const char* word, size_t length) {
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0)
            return fail("unknown literal");
        m_p += length;
        return true;
    }

    bool parseValue(QVariant& out, int depth) {
        if (depth > kMaxDepth)
            return fail("nested too deeply");
        skipSpace();
        if (m_p >= m_end)
            return fail("unexpected end");
        switch (*m_p) {
        case '{':
            return parseObject(out, depth);
        case '[':
            return parseArray(out, depth);
        case '"': {
            QString s;
            if (!parseShortString(s))
                return false;
            out = std::move(s);
            return true;
        }
        case 't':
            if (!literal("true", 4))
                return false;
            out = true;
            return true;
        case 'f':
            if (!literal("false", 5))
                return false;
            out = false;
            return true;
        case 'n':
            if (!literal("null", 4))
                return false;
            out = QVariant::fromValue(nullptr);
            return true;
        default:
            return parseNumber(out);
        }
    }

    bool parseObject(QVariant& out, int depth) {
        ++m_p; // '{'
        // Built as the map QVariantMap wraps and handed over whole: keys and values are moved in, not copied,
        // and keys that come in order go in at the end without a search. A repeated key keeps its last value.
        std::map<QString, QVariant> map;
        skipSpace();
        // An empty object returns before the loop, because the loop demands a key; a trailing
        // comma, as in {"a":1,}, fails for the same reason.
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            out = QVariantMap();
            return true;
        }
        while (true) {
            skipSpace();
            if (m_p >= m_end || *m_p != '"')
                return fail("a key is expected");
            QString key;
            if (!parseShortString(key))
                return false;
            skipSpace();
            if (m_p >= m_end || *m_p != ':')
                return fail("':' is expected");
            ++m_p;
            QVariant value;
            if (!parseValue(value, depth + 1))
                return false;
            // The end() hint costs nothing when keys arrive in sorted order and is still correct
            // otherwise.
            map.insert_or_assign(map.end(), std::move(key), std::move(value));
            skipSpace();
            if (m_p >= m_end)
                return fail("unexpected end");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                out = QVariantMap(std::move(map));
                return true;
            }
            return fail("',' or '}' is expected");
        }
    }

    bool parseArray(QVariant& out, int depth) {
        ++m_p; // '['
        skipSpace();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            out = QVariantList();
            return true;
        }
        // Elements gather in a scratch buffer kept per depth, so the list is allocated once at its size.
        if (m_scratch.size() <= size_t(depth))
            m_scratch.resize(size_t(depth) + 1);
        // mark is where this array's elements begin in its depth's buffer; they are cut back off
        // when it closes, so the buffer keeps its capacity for the next array at this depth.
        const size_t mark = m_scratch[size_t(depth)].size();
        while (true) {
            QVariant value;
            if (!parseValue(value, depth + 1))
                return false;
            // The buffer is indexed again after each value, because a nested array may have
            // resized m_scratch and moved the inner vectors.
            m_scratch[size_t(depth)].push_back(std::move(value));
            skipSpace();
            if (m_p >= m_end)
                return fail("unexpected end");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == ']') {
                ++m_p;
                std::vector<QVariant>& buffer = m_scratch[size_t(depth)];
                QVariantList list;
                // For [1,2,3] at depth 0, mark is 0 and the buffer holds 3 values, which are moved
                // into the list before the buffer is cut back to 0.
                list.reserve(qsizetype(buffer.size() - mark));
                for (size_t i = mark; i < buffer.size(); ++i)
                    list.append(std::move(buffer[i]));
                buffer.resize(mark);
                out = std::move(list);
                return true;
            }
            return fail("',' or ']' is expected");
        }
    }

    // Keys, and many short values (times, names, codes), repeat across the objects of a list: one shared
    // text per distinct short string saves an allocation and a decoding each.
    bool parseShortString(QString& out) {
        // Scans ahead with q, leaving m_p in place: only a run with no escapes or control bytes,
        // closed by a quote within kMaxCachedLength bytes, is cached, since its raw bytes fully
        // decide its text.
        const char* start = m_p + 1;
        const char* q = start;
        while (q < m_end && *q != '"' && *q != '\\' && uchar(*q) >= 0x20)
            ++q;
        if (q < m_end && *q == '"' && q - start <= kMaxCachedLength) {
            const qsizetype length = q - start;
            // For "id": length 2, 'i' = 105, and 'd' = 100 at both the end and the middle, so 62 +
            // 735 + 13100 + 1700 = 15597, and 15597 & 1023 = 237.
            const uint slot = length == 0 ? 0 : (uint(length) * 31u + uchar(start[0]) * 7u + uchar(start[length - 1]) * 131u +
                                                 uchar(start[length / 2]) * 17u) & (kKeySlots - 1);
            KeySlot& cached = m_keys[slot];
            // A hit needs the same length and bytes, not only the same slot, so a collision costs
            // just a miss.
            if (cached.start && cached.length == length && std::memcmp(cached.start, start, size_t(length)) == 0) {
                out = cached.text;
                m_p = q + 1;
                return true;
            }
            if (!parseString(out))
                return false;
            // On a miss the slot is overwritten. Two strings that share a slot evict each other
            // but are still read correctly.
            cached.start = start;
            cached.length = length;
            cached.text = out;
            return true;
        }
        return parseString(out);
    }

    static int hexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Needs exactly four hex digits; "00e9" gives 233. m_p moves only on success.
    bool readHex4(char16_t& unit) {
        if (m_end - m_p < 4)
            return fail("bad \\u escape");
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(m_p[i]);
            if (h < 0)
                return fail("bad \\u escape");
            v = v * 16 + h;
        }
        m_p += 4;
        unit = char16_t(v);
        return true;
    }

    bool parseString(QString& out) {
        // Expects m_p on the opening quote and leaves it just past the closing one. Raw bytes
        // below 0x20 are refused on both paths.
        ++m_p; // opening quote
        const char* start = m_p;
        // Fast path: no escapes.
        while (m_p < m_end && *m_p != '"' && *m_p != '\\') {
            if (uchar(*m_p) < 0x20)
                return fail("control character in a string");
            ++m_p;
        }
        if (m_p >= m_end)
            return fail("unterminated string");
        if (*m_p == '"') {
            out = QString::fromUtf8(start, m_p - start);
            ++m_p;
            return true;
        }
        // Slow path: decode escapes, keeping UTF-8 runs together.
        QString s = QString::fromUtf8(start, m_p - start);
        // Each turn takes the closing quote, one escape, or a whole run of plain bytes, which is
        // decoded at once so multibyte UTF-8 is never split.
        while (true) {
            if (m_p >= m_end)
                return fail("unterminated string");
            const char c = *m_p;
            if (c == '"') {
                ++m_p;
                out = std::move(s);
                return true;
            }
            if (c == '\\') {
                ++m_p;
                if (m_p >= m_end)
                    return fail("unterminated string");
                const char e = *m_p++;
                switch (e) {
                case '"': s += QLatin1Char('"'); break;
                case '\\': s += QLatin1Char('\\'); break;
                case '/': s += QLatin1Char('/'); break;
                case 'b': s += QLatin1Char('\b'); break;
                case 'f': s += QLatin1Char('\f'); break;
                case 'n': s += QLatin1Char('\n'); break;
                case 'r': s += QLatin1Char('\r'); break;
                case 't': s += QLatin1Char('\t'); break;
                case 'u': {
                    char16_t unit = 0;
                    if (!readHex4(unit))
                        return false;
                    if (QChar::isHighSurrogate(unit) && m_end - m_p >= 6 && m_p[0] == '\\' && m_p[1] == 'u') {
                        const char* save = m_p;
                        m_p += 2;
                        char16_t low = 0;
                        if (!readHex4(low))
                            return false;
                        if (QChar::isLowSurrogate(low)) {
                            s += QChar(unit);
                            s += QChar(low);
                            break;
                        }
                        // The next escape is not a low surrogate, so the cursor goes back for it
                        // to be decoded alone, and the high surrogate becomes U+FFFD.
                        m_p = save;
                    }
                    // A lone surrogate cannot stand in valid text.
                    s += QChar::isSurrogate(unit) ? QChar(QChar::ReplacementCharacter) : QChar(unit);
                    break;
                }
                default:
                    return fail("bad escape");
                }
                continue;
            }
            const char* run = m_p;
            while (m_p < m_end && *m_p != '"' && *m_p != '\\') {
                if (uchar(*m_p) < 0x20)
                    return fail("control character in a string");
                ++m_p;
            }
            s += QString::fromUtf8(run, m_p - run);
        }
    }

    // Checks the number grammar (no plus sign, no leading zeros, digits after '.' and after the
    // exponent) before converting. "-12" gives qlonglong -12, "1.5e3" gives double 1500, and
    // "9223372036854775808" overflows qlonglong and is read as a double.
    bool parseNumber(QVariant& out) {
        const char* start = m_p;
        bool integral = true;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p >= m_end)
            return fail("bad number");
        // "012" stops after the 0, and the 1 then fails as a missing separator.
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        } else {
            return fail("unexpected character");
        }
        if (m_p < m_end && *m_p == '.') {
            integral = false;
            ++m_p;
            if (m_p >= m_end || *m_p < '0' || *m_p > '9')
                return fail("bad number");
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            integral = false;
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p >= m_end || *m_p < '0' || *m_p > '9')
                return fail("bad number");
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        }
        if (integral) {
            qlonglong v = 0;
            const auto [end, error] = std::from_chars(start, m_p, v);
            if (error == std::errc() && end == m_p) {
                out = v;
                return true;
            }
        }
        double d = 0;
        const auto [end, error] = std::from_chars(start, m_p, d);
        if (error == std::errc() && end == m_p) {
            out = d;
            return true;
        }
        // Out of range: read as before.
        const QByteArray text(start, m_p - start);
        bool ok = false;
        d = text.toDouble(&ok);
        if (!ok)
            return fail("bad number");
        out = d;
        return true;
    }

    const char* m_p;
    const char* m_end;
    QString m_error;
    // Must stay a power of two, because the slot index is masked with kKeySlots - 1.
    static constexpr uint kKeySlots = 1024;
    static constexpr qsizetype kMaxCachedLength = 48;
    // A slot names its bytes in the text being read, which outlives the parser.
    struct KeySlot {
        const char* start = nullptr;
        qsizetype length = 0;
        QString text;
    };
    std::array<KeySlot, kKeySlots> m_keys;
    std::vector<std::vector<QVariant>> m_scratch;
};

} // namespace

// A new Parser on each call, so no cache or scratch buffer is shared between reads.
JsonReader::Result JsonReader::read(const QByteArray& text) { return Parser(text).run(); }
