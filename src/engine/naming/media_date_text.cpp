#include "engine/naming/media_date_text.h"

#include <cstring>

#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr int64_t kSecondsFrom1904To1970 = 2082844800;
// Past year 9999 a name's four-digit year runs over, and 64-bit seconds are far from overflow there.
constexpr int64_t kLatestTime = 253402300799;  // 9999-12-31 23:59:59 UTC
// The zones of the world lie within 14 hours of UTC.
constexpr int kFarthestZoneHours = 14;

// The calendar fields of a clock text.
struct ClockFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The `count` digits at `at`; -1 when any is not a digit or the text ends first.
int Digits(const std::string& text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool Plausible(const ClockFields& f) {
    return f.year >= 1970 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 &&
           f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 60;
}

int64_t LocalTimeOfClock(const ClockFields& f) {
    if (!Plausible(f)) return -1;
    const int64_t time = MakeLocalTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
    return time < 0 ? -1 : time;
}

// "YYYY?MM?DD?HH?MM?SS" at the start of `text`, any separators.
bool ReadNumericClock(const std::string& text, ClockFields& f) {
    f = {Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2),
         Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    return f.year >= 0 && f.month >= 0 && f.day >= 0 && f.hour >= 0 && f.minute >= 0 && f.second >= 0;
}

// Only white space and zero bytes from `at` on.
bool NothingFrom(const std::string& text, size_t at) {
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\0' && c != ' ' && !(c >= '\t' && c <= '\r')) return false;
    }
    return true;
}

int MonthOf(const std::string& name) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 12; ++i) {
        bool same = name.size() == 3;
        for (size_t k = 0; same && k < 3; ++k) same = (name[k] & ~0x20) == kMonths[i][k];
        if (same) return i + 1;
    }
    return -1;
}

// "Www Mmm DD HH:MM:SS YYYY"; the day may be written with a leading blank.
bool ReadCtimeClock(const std::string& text, ClockFields& f) {
    if (text.size() < 24 || text[3] != ' ' || text[7] != ' ' || text[10] != ' ' || text[19] != ' ') return false;
    f.month = MonthOf(text.substr(4, 3));
    f.day = text[8] == ' ' ? Digits(text, 9, 1) : Digits(text, 8, 2);
    f.hour = Digits(text, 11, 2);
    f.minute = Digits(text, 14, 2);
    f.second = Digits(text, 17, 2);
    f.year = Digits(text, 20, 4);
    return f.month > 0 && f.day >= 0 && f.hour >= 0 && f.minute >= 0 && f.second >= 0 && f.year >= 0 &&
           text[13] == ':' && text[16] == ':' && NothingFrom(text, 24);
}

// The length of the fraction ".ddd" at `at`; 0 when there is none.
size_t FractionLength(const std::string& text, size_t at) {
    if (at >= text.size() || text[at] != '.') return 0;
    size_t end = at + 1;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - at;
}

}  // namespace

int64_t UtcTimeOf(int year, int month, int day, int hour, int minute, int second) {
    // Days from 1970-01-01 to the date in the proleptic Gregorian calendar, counting from March so
    // that the leap day ends a year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t days = int64_t{era} * 146097 + dayOfEra - 719468;
    return days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

int64_t ParseIsoDateText(const std::string& text) { return ParseIsoDate(text).time; }

IsoDate ParseIsoDate(const std::string& text) {
    ClockFields f;
    if (!ReadNumericClock(text, f) || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return {};
    const size_t zone = 19 + FractionLength(text, 19);
    if (NothingFrom(text, zone)) return {LocalTimeOfClock(f), false, std::nullopt};
    if (text[zone] == 'Z' && NothingFrom(text, zone + 1)) {
        if (!Plausible(f)) return {};
        return {UtcTimeOf(f.year, f.month, f.day, f.hour, f.minute, f.second), true, std::nullopt};
    }
    if (text[zone] != '+' && text[zone] != '-') return {};
    const size_t hours = zone + 1;
    const size_t minutes = hours + 2 < text.size() && text[hours + 2] == ':' ? hours + 3 : hours + 2;
    const bool hoursOnly = NothingFrom(text, hours + 2);
    const bool wellFormed = Digits(text, hours, 2) >= 0 &&
                            (hoursOnly || (Digits(text, minutes, 2) >= 0 && NothingFrom(text, minutes + 2)));
    if (!wellFormed) return {};
    const int offsetHours = Digits(text, hours, 2);
    const int offsetMinutes = hoursOnly ? 0 : Digits(text, minutes, 2);
    const int64_t time = LocalTimeOfClock(f);
    if (time == -1) return {};
    // A zone beyond those of the world says nothing of where the movie was shot; its clock still stands.
    if (offsetHours > kFarthestZoneHours || offsetMinutes > 59) return {time, false, std::nullopt};
    const int32_t offset = offsetHours * 3600 + offsetMinutes * 60;
    return {time, false, text[zone] == '-' ? -offset : offset};
}

int64_t ParseAviDateText(const std::string& text) {
    ClockFields f;
    if (ReadCtimeClock(text, f)) return LocalTimeOfClock(f);
    if (ReadNumericClock(text, f) && !IsDigit(text[4]) && !IsDigit(text[7]) && !IsDigit(text[10]) &&
        !IsDigit(text[13]) && !IsDigit(text[16]) && NothingFrom(text, 19))
        return LocalTimeOfClock(f);
    return -1;
}

int64_t MovieHeaderTime(uint64_t secondsSince1904) {
    if (secondsSince1904 == 0 || secondsSince1904 > uint64_t{kLatestTime + kSecondsFrom1904To1970}) return -1;
    const int64_t time = static_cast<int64_t>(secondsSince1904) - kSecondsFrom1904To1970;
    return time < 0 ? -1 : time;
}

}  // namespace kalvo
