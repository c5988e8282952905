#pragma once

// The lower-case first letter of the Hanyu Pinyin reading of an ideograph from U+4E00 to U+9FA5 (a to z,
// never i, u or v); '#' for every other UTF-16 code unit, surrogates included.
char ChinesePinyinInitial(char16_t unit);
