#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// The %-pattern language of file and folder names. A "%" followed by one code byte is replaced by a
// value of the file; "%a" followed by a code prints that code for the import time instead of the
// shooting time. Nothing is truncated or cleaned: the maker and model arrive already cleaned.
//
// Codes: Y y m d H M S (date and time parts), w W (weekday in English and Japanese), g (Japanese era
// year by the year alone), k l (maker, model), o (source text), e E (extension in lower and upper
// case), c (counter), p (the user's pictures folder), %% (a "%"). Any other byte x prints "%x".
//
// Times split in the local time zone; a time without local parts (-1) prints each code's fallback.
// The result depends only on the arguments and the local time zone, apart from "%p".
std::string ExpandNamePattern(const std::string& pattern, int64_t shootingTime, int64_t importTime,
                              const std::string& sourceText, const std::string& maker,
                              const std::string& model, const std::string& extension, int32_t counter,
                              const std::string& appendedExtension);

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

// Extension case modes of `m_ex_upper`: 0 upper, 1 lower, any other value leaves the case alone.
constexpr int32_t kExtensionUpper = 0;
constexpr int32_t kExtensionLower = 1;
constexpr int32_t kExtensionKeep = 2;

// A copy of `text` in the case `mode` asks for. Only ASCII letters change, and a double-byte character
// of the code page is stepped over whole, so it is never split.
std::string ApplyExtensionCase(const std::string& text, int32_t mode);

}  // namespace kalvo
