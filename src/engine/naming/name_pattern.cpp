/*
 * Expands %-patterns into names. ExpandNamePattern walks the pattern once, copies plain bytes and
 * hands each code to AppendCode, which passes the time codes on to AppendTimeCode. Two LazyParts,
 * one for the shooting time and one for the import time, live as long as the walk, so each time is
 * split at most once per pattern. ExpandNameCode runs the same path for a single code.
 */
#include "engine/naming/name_pattern.h"

#include <cstdio>

#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

const char* const kEnglishWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kJapaneseWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// `format` must take exactly one int; the longest 32-bit value, "-2147483648", has 11 characters
// and fits the buffer.
void AppendNumber(std::string& out, const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

// Keep this list in step with the cases of AppendTimeCode: a code missing here never gets there
// and prints as an unknown one, and a code missing there prints nothing.
bool IsTimeCode(char code) {
    switch (code) {
        case 'Y':
        case 'y':
        case 'm':
        case 'd':
        case 'H':
        case 'M':
        case 'S':
        case 'g':
        case 'w':
        case 'W':
            return true;
        default:
            return false;
    }
}

// A time split into its local parts at most once, when a code first asks for them: a pattern of six
// time codes costs one conversion, not six.
class LazyParts {
public:
    explicit LazyParts(int64_t time) : m_time(time) {}
    bool Get(LocalTime& parts) {
        if (!m_split) {
            m_valid = SplitLocalTime(m_time, m_parts);
            // Set even when the split fails, so a time without local parts is not tried again for
            // the next code.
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

// Without local parts the date numbers and the era year fall back to 0, giving "0000" for Y and
// "00" for the others, while hour, minute and second print "-1", which no real clock time gives.
// The weekdays then print nothing.
void AppendTimeCode(char code, LazyParts& time, std::string& out) {
    LocalTime t;
    const bool hasParts = time.Get(t);
    switch (code) {
        case 'Y':
            AppendNumber(out, "%04d", hasParts ? t.year : 0);
            return;
        case 'y':
            // 2005 gives 5, printed as "05".
            AppendNumber(out, "%02d", hasParts ? t.year % 100 : 0);
            return;
        case 'm':
            AppendNumber(out, "%02d", hasParts ? t.month : 0);
            return;
        case 'd':
            AppendNumber(out, "%02d", hasParts ? t.day : 0);
            return;
        case 'H':
            AppendNumber(out, "%02d", hasParts ? t.hour : -1);
            return;
        case 'M':
            AppendNumber(out, "%02d", hasParts ? t.minute : -1);
            return;
        case 'S':
            AppendNumber(out, "%02d", hasParts ? t.second : -1);
            return;
        case 'g':
            AppendNumber(out, "%02d", hasParts ? JapaneseEraYear(t.year) : 0);
            return;
        case 'w':
            // The remainder keeps the index inside the seven names for any weekday that is not
            // negative.
            if (hasParts) out += kEnglishWeekdays[t.weekday % 7];
            return;
        case 'W':
            if (hasParts) out += kJapaneseWeekdays[t.weekday % 7];
            return;
        default:
            return;
    }
}

void AppendCode(char code, LazyParts& time, const std::string& sourceText, const std::string& maker,
                const std::string& model, const std::string& extension, int32_t counter, std::string& out) {
    if (IsTimeCode(code)) {
        AppendTimeCode(code, time, out);
        return;
    }
    switch (code) {
        case 'k':
            out += maker;
            return;
        case 'l':
            out += model;
            return;
        case 'o':
            out += sourceText;
            return;
        case 'e':
            out += ApplyExtensionCase(extension, kExtensionLower);
            return;
        case 'E':
            out += ApplyExtensionCase(extension, kExtensionUpper);
            return;
        case 'c':
            // Three digits are a minimum, not a limit: 7 prints "007" and 1234 prints "1234".
            AppendNumber(out, "%03d", counter);
            return;
        case 'p':
            out += PicturesFolderForNames();
            return;
        case '%':
            out += '%';
            return;
        default:
            // An unknown code keeps its percent sign, so a mistyped pattern shows up in the name
            // instead of losing text.
            out += '%';
            out += code;
            return;
    }
}

}  // namespace

int JapaneseEraYear(int year) {
    // Each base is the year before the era's first, so 1989 gives 1, while 1988 falls to the next
    // line and gives 63.
    if (year >= 1989) return year - 1988;
    if (year >= 1926) return year - 1925;
    return 0;
}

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
    // Each turn uses up one plain byte, two bytes of a code or three of an import code. "%Y-%ad"
    // gives the shooting year, a dash and the day of the import; "%%a" gives "%a", because the
    // second "%" is spent as a code before the "a" is looked at.
    while (i < size) {
        if (pattern[i] != '%') {
            out += pattern[i++];
            continue;
        }
        if (i + 1 >= size) break;  // a lone final "%" is dropped
        if (pattern[i + 1] != 'a') {
            AppendCode(pattern[i + 1], shooting, sourceText, maker, model, extension, counter, out);
            i += 2;
            continue;
        }
        if (i + 2 >= size) break;  // a final "%a" is dropped
        // The source text is passed empty, so "%ao" prints nothing; the codes that use no time,
        // such as "%ak", print the same as without the "a". An unknown code loses the "a": "%az"
        // prints "%z".
        AppendCode(pattern[i + 2], import, std::string(), maker, model, extension, counter, out);
        i += 3;
    }
    // The dot is added here, so the argument comes without one, and an empty argument leaves no
    // trailing dot.
    if (!appendedExtension.empty()) out += "." + appendedExtension;
    return out;
}

std::string PicturesFolderForNames() {
    std::string folder = PicturesFolder();
    if (!folder.empty()) return folder;
    return ProgramFolder() + "Pictures";
}

std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    // For a name ending in a dot the start equals the size, which substr allows and answers with
    // an empty text.
    return name.substr(dot + 1);
}

std::string ApplyExtensionCase(const std::string& text, int32_t mode) {
    if (mode == kExtensionUpper) return WithLetterCase(text, LetterCase::Upper);
    if (mode == kExtensionLower) return WithLetterCase(text, LetterCase::Lower);
    return text;
}

}  // namespace kalvo
