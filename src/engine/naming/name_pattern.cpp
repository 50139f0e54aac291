/*
 * Expands %-patterns into file and folder names. ExpandNamePattern copies plain bytes and passes
 * each code to AppendCode, which finds it in the table of NameCodes() and appends either a text or
 * a number in the entry's printf format. The shooting time and the import time each have their own
 * LazyParts, shared by the codes of one expansion. ExpandNameCode runs the same step for a single
 * code.
 */
#include "engine/naming/name_pattern.h"

#include <cstdio>

#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// Index 0 is Sunday in both tables, as AppendWeekday uses the weekday number directly as the
// index.
const char* const kEnglishWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kJapaneseWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// `format` must be non-null and take one int. With the table's formats the longest 32-bit value,
// "-2147483648", needs 11 characters and a zero byte, so it fits; snprintf would cut a longer text
// rather than overrun the buffer.
void AppendNumber(std::string& out, const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

// A time split into its local parts at most once, when a code first asks for them: a pattern of six
// time codes costs one conversion, not six.
class LazyParts {
public:
    explicit LazyParts(int64_t time) : m_time(time) {}
    // Returns whether the time has local parts; the caller checks this before using `parts`, which
    // is assigned either way. A failed split is remembered as well and not tried again.
    bool Get(LocalTime& parts) {
        if (!m_split) {
            m_valid = SplitLocalTime(m_time, m_parts);
            m_split = true;
        }
        parts = m_parts;
        return m_valid;
    }

private:
    int64_t m_time;
    bool m_split = false;
    bool m_valid = false;
    LocalTime m_parts;
};

// The number a time code prints for the local parts `t`.
int TimeNumber(NameCodeValue value, const LocalTime& t) {
    switch (value) {
        case NameCodeValue::Year: return t.year;
        // 2005 gives 5, which the entry's "%02d" prints as "05".
        case NameCodeValue::YearOfCentury: return t.year % 100;
        case NameCodeValue::Month: return t.month;
        case NameCodeValue::Day: return t.day;
        case NameCodeValue::Hour: return t.hour;
        case NameCodeValue::Minute: return t.minute;
        case NameCodeValue::Second: return t.second;
        case NameCodeValue::JapaneseEraYear: return JapaneseEraYear(t.year);
        // AppendCode handles the texts and the counter before it asks for a number, so its calls
        // do not end here.
        default: return 0;
    }
}

// A weekday prints nothing for a time without local parts.
void AppendWeekday(const char* const names[7], LazyParts& time, std::string& out) {
    LocalTime t;
    // The remainder keeps a weekday of 7 or more inside the table.
    if (time.Get(t)) out += names[t.weekday % 7];
}

void AppendCode(char code, LazyParts& time, const std::string& sourceText, const std::string& maker,
                const std::string& model, const std::string& extension, int32_t counter, std::string& out) {
    const NameCode* found = FindNameCode(code);
    // An import prefix has been consumed by now, so an unknown code after it comes out without the
    // "a": "%aq" prints "%q".
    if (found == nullptr) {
        out += '%';
        out += code;
        return;
    }
    switch (found->value) {
        case NameCodeValue::EnglishWeekday: AppendWeekday(kEnglishWeekdays, time, out); return;
        case NameCodeValue::JapaneseWeekday: AppendWeekday(kJapaneseWeekdays, time, out); return;
        case NameCodeValue::Maker: out += maker; return;
        case NameCodeValue::Model: out += model; return;
        case NameCodeValue::SourceText: out += sourceText; return;
        case NameCodeValue::LowerCaseExtension:
            out += ApplyExtensionCase(extension, ExtensionCase::Lower);
            return;
        case NameCodeValue::UpperCaseExtension:
            out += ApplyExtensionCase(extension, ExtensionCase::Upper);
            return;
        case NameCodeValue::Counter: AppendNumber(out, found->format, counter); return;
        case NameCodeValue::PicturesFolder: out += PicturesFolderForNames(); return;
        case NameCodeValue::Percent: out += '%'; return;
        default: break;
    }
    // The codes from year to second and the era year arrive here. For a time without local parts
    // "%Y%m%d" prints "00000000" from the fallback 0, while "%H" prints "-1" from its fallback -1.
    LocalTime t;
    AppendNumber(out, found->format, time.Get(t) ? TimeNumber(found->value, t) : found->fallback);
}

}  // namespace

const std::vector<NameCode>& NameCodes() {
    using V = NameCodeValue;
    // Built at the first call and not changed afterwards, so the pointers that FindNameCode
    // returns stay valid while the program runs. An entry may have a null format only if
    // AppendCode answers it before reaching AppendNumber.
    static const std::vector<NameCode> kCodes = {
        {'Y', V::Year, "%04d", 0, "the year, four digits"},
        {'y', V::YearOfCentury, "%02d", 0, "the year, two digits"},
        {'m', V::Month, "%02d", 0, "the month, 01 to 12"},
        {'d', V::Day, "%02d", 0, "the day of the month, 01 to 31"},
        {'H', V::Hour, "%02d", -1, "the hour, 00 to 23"},
        {'M', V::Minute, "%02d", -1, "the minute"},
        {'S', V::Second, "%02d", -1, "the second"},
        {'w', V::EnglishWeekday, nullptr, 0, "the weekday in English, Sun to Sat"},
        {'W', V::JapaneseWeekday, nullptr, 0, "the weekday in Japanese, one character"},
        {'g', V::JapaneseEraYear, "%02d", 0,
         "the year of the Japanese era, by the year alone: 1989 and later count from 1989 without an end, "
         "1926 to 1988 from 1926, earlier years print 00"},
        {'k', V::Maker, nullptr, 0, "the camera maker from the EXIF header, empty without one"},
        {'l', V::Model, nullptr, 0, "the camera model from the EXIF header, empty without one"},
        {'o', V::SourceText, nullptr, 0,
         "in a name pattern the source file name without its extension; in a folder pattern the whole "
         "source folder, ending in /"},
        {'e', V::LowerCaseExtension, nullptr, 0, "the source extension in lower case"},
        {'E', V::UpperCaseExtension, nullptr, 0, "the source extension in upper case"},
        {'c', V::Counter, "%03d", 0, "the number of this import within the day, at least three digits"},
        {'p', V::PicturesFolder, nullptr, 0, "the user's pictures folder, without a final /"},
        {'%', V::Percent, nullptr, 0, "a single %"},
    };
    return kCodes;
}

// Case matters: "m" is the month and "M" the minute.
const NameCode* FindNameCode(char code) {
    for (const NameCode& entry : NameCodes())
        if (entry.code == code) return &entry;
    return nullptr;
}

// The boundaries fall between whole years: 1988 gives 63 and 1989 gives 1, 1925 gives 0 and 1926
// gives 1.
int JapaneseEraYear(int year) {
    if (year >= 1989) return year - 1988;
    if (year >= 1926) return year - 1925;
    return 0;
}

// Takes no import prefix: the caller chooses the time, and the byte "a" itself would print "%a".
// Each call splits its time anew, since the parts live only this long.
void ExpandNameCode(char code, int64_t time, const std::string& sourceText, const std::string& maker,
                    const std::string& model, const std::string& extension, int32_t counter,
                    std::string& out) {
    LazyParts parts(time);
    AppendCode(code, parts, sourceText, maker, model, extension, counter, out);
}

std::string ExpandNamePattern(const std::string& pattern, int64_t shootingTime, int64_t importTime,
                              const std::string& sourceText, const std::string& maker,
                              const std::string& model, const std::string& extension, int32_t counter,
                              const std::string& appendedExtension) {
    std::string out;
    LazyParts shooting(shootingTime);
    LazyParts import(importTime);
    const size_t size = pattern.size();
    size_t i = 0;
    // `i` stands at the start of a plain byte or of a whole code. "%Y-%aY_%c" for a picture shot
    // in 2023, imported in 2024 with counter 7, moves `i` through 0, 2, 3, 6, 7 to 9 and gives
    // "2023-2024_007".
    while (i < size) {
        if (pattern[i] != '%') {
            out += pattern[i++];
            continue;
        }
        if (i + 1 >= size) break;  // a lone final "%" is dropped
        if (pattern[i + 1] != kImportTimePrefix) {
            AppendCode(pattern[i + 1], shooting, sourceText, maker, model, extension, counter, out);
            i += 2;
            continue;
        }
        if (i + 2 >= size) break;  // a final "%a" is dropped
        // The source text is left empty for an import code, so "%ao" prints nothing; codes that
        // use neither time nor source text, such as "%ak" or "%ac", print the same as without the
        // prefix.
        AppendCode(pattern[i + 2], import, std::string(), maker, model, extension, counter, out);
        i += 3;
    }
    // The dot is added here, so the caller passes the extension without one.
    if (!appendedExtension.empty()) out += "." + appendedExtension;
    return out;
}

std::string PicturesFolderForNames() {
    std::string folder = PicturesFolder();
    if (!folder.empty()) return folder;
    // No separator is put between the two, so ProgramFolder() has to end in one.
    return ProgramFolder() + "Pictures";
}

// Takes a bare file name: for a path like "a.b/c" the last dot is the folder's and "b/c" would
// come back.
std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    return name.substr(dot + 1);
}

std::string ApplyExtensionCase(const std::string& text, ExtensionCase mode) {
    if (mode == ExtensionCase::Upper) return WithLetterCase(text, LetterCase::Upper);
    if (mode == ExtensionCase::Lower) return WithLetterCase(text, LetterCase::Lower);
    // Any other mode keeps the text as it is.
    return text;
}

}  // namespace kalvo
