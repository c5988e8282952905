#!/bin/sh
# Regenerates pinyin_initials.txt from ICU (libicu-dev). Run by hand; the build only reads the output.
set -e
here=$(dirname "$0")
tool=$(mktemp)
trap 'rm -f "$tool"' EXIT
g++ -std=c++17 -O2 -o "$tool" "$here/generate_pinyin_initials.cpp" $(pkg-config --cflags --libs icu-i18n icu-uc)
"$tool" > "$here/pinyin_initials.txt"
