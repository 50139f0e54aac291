#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/import_settings.h"

namespace kalvo {

// The %-pattern language of file and folder names. A "%" followed by one code byte is replaced by a
// value of the file; "%a" followed by a code prints that code for the import time instead of the
// shooting time. Nothing is truncated or cleaned: the maker and model arrive already cleaned.
//
// The codes are those of NameCodes(), which the manual pages are made from too: date and time parts,
// weekdays, maker and model, source text, extension, counter, the user's pictures folder and "%%" for
// a "%". Any other byte x prints "%x".
//
// Times split in the local time zone; a time without local parts (-1) prints each code's fallback.
// The result depends only on the arguments and the local time zone, apart from "%p".
std::string ExpandNamePattern(const std::string& pattern, int64_t shootingTime, int64_t importTime,
                              const std::string& sourceText, const std::string& maker,
                              const std::string& model, const std::string& extension, int32_t counter,
                              const std::string& appendedExtension);

// What a code prints.
enum class NameCodeValue {
    Year,
    YearOfCentury,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    EnglishWeekday,
    JapaneseWeekday,
    JapaneseEraYear,
    Maker,
    Model,
    SourceText,
    LowerCaseExtension,
    UpperCaseExtension,
    Counter,
    PicturesFolder,
    Percent,
};

// One code of the pattern language.
struct NameCode {
    char code;
    NameCodeValue value;
    // A number's printf format, and what it prints for a time without local parts; null for a text.
    const char* format;
    int fallback;
    // What it prints, in English, as the manual pages tell it.
    const char* meaning;
};

// Every code, in the order the naming help lists them. The import-time prefix "a" is no code.
const std::vector<NameCode>& NameCodes();

// The code `code` of NameCodes(), or null for a byte that is no code.
const NameCode* FindNameCode(char code);

// The prefix that makes a code print for the import time.
constexpr char kImportTimePrefix = 'a';

// Appends the expansion of the one code byte `code` for `time` to `out`.
void ExpandNameCode(char code, int64_t time, const std::string& sourceText, const std::string& maker,
                    const std::string& model, const std::string& extension, int32_t counter,
                    std::string& out);

// What "%g" prints for `year`: the year of the Japanese era, by the year alone. From 1989 on it counts
// on without an end (2019 gives 31); 1926 to 1988 count from 1926; earlier years give 0.
int JapaneseEraYear(int year);

// What "%p" prints: the user's pictures folder, without a trailing separator. When the system knows
// no pictures folder (no home folder), the folder "Pictures" inside the program's folder stands in,
// so that a folder pattern never lands at the file system's root.
std::string PicturesFolderForNames();

// The text after the last "." of a file name; empty when there is none or the name ends with it.
std::string ExtensionOf(const std::string& name);

// A copy of `text` in the case `mode` asks for. Only ASCII letters change, and a double-byte character
// of the code page is stepped over whole, so it is never split.
std::string ApplyExtensionCase(const std::string& text, ExtensionCase mode);

}  // namespace kalvo
