// Writes the first letter of the Hanyu Pinyin reading of every ideograph from U+4E00 to U+9FA5, one
// lower-case letter per code point, 100 a line, through ICU's Han-to-Latin transliteration. The few
// ideographs that the transliteration leaves unread take the letter of their bucket in ICU's pinyin
// collation, and the few it reads wrongly take their letter from kCorrected. Run by
// generate_pinyin_initials.sh; the output is committed.
#include <unicode/alphaindex.h>
#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>

namespace {
// Ideographs whose usual reading begins with another letter than the transliteration gives.
constexpr struct {
    UChar32 unit;
    char letter;
} kCorrected[] = {
    {0x5452, 'w'}, // 呒, read wǔ (the transliteration gives fu)
};
} // namespace

int main() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> toLatin(icu::Transliterator::createInstance(
        "Han-Latin; Latin-ASCII; Lower", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "no Han-Latin transliterator: %s\n", u_errorName(status));
        return 1;
    }
    icu::AlphabeticIndex buckets(icu::Locale("zh@collation=pinyin"), status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "no pinyin collation: %s\n", u_errorName(status));
        return 1;
    }
    int fromCollation = 0;
    for (UChar32 c = 0x4E00; c <= 0x9FA5; ++c) {
        icu::UnicodeString text(c);
        toLatin->transliterate(text);
        char letter = 0;
        if (text.length() > 0 && text[0] >= u'a' && text[0] <= u'z')
            letter = char(text[0]);
        if (!letter) {
            const int32_t bucket = buckets.getBucketIndex(icu::UnicodeString(c), status);
            buckets.resetBucketIterator(status);
            for (int32_t i = 0; i <= bucket && buckets.nextBucket(status);) {
                if (i++ == bucket) {
                    const icu::UnicodeString label = buckets.getBucketLabel();
                    if (label.length() == 1 && label[0] >= u'A' && label[0] <= u'Z')
                        letter = char(label[0] - u'A' + 'a');
                }
            }
            ++fromCollation;
        }
        for (const auto& corrected : kCorrected) {
            if (corrected.unit == c)
                letter = corrected.letter;
        }
        if (!letter || U_FAILURE(status)) {
            std::fprintf(stderr, "U+%04X has no pinyin letter\n", unsigned(c));
            return 1;
        }
        std::putchar(letter);
        if ((c - 0x4E00) % 100 == 99)
            std::putchar('\n');
    }
    std::putchar('\n');
    std::fprintf(stderr, "%d letters from the collation\n", fromCollation);
    return 0;
}
