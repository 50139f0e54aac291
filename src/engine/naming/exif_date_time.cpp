/*
 * Reads the fixed-column date and offset texts of EXIF. The two parsers treat bad input
 * differently: a date of the right length has its fields forced into range and still gives a time,
 * while an offset with one wrong character is refused. The date's result is a time in the
 * machine's zone, and the offset is a separate value that is not applied here.
 */
#include "engine/naming/exif_date_time.h"

#include <algorithm>

#include "platform/system_info.h"

namespace kalvo {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The decimal number at the start of text[first, first + length), read the way atoi reads.
int FieldAt(const std::string& text, size_t first, size_t length) {
    size_t i = first;
    const size_t end = first + length;
    while (i < end && IsWhiteSpace(text[i])) ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int value = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

}  // namespace

int64_t ParseExifDateTime(const std::string& text) {
    // The exact length keeps the fixed columns below inside the text, as the last field ends at 17
    // + 2 = 19.
    if (text.size() != 19) return -1;
    const int year = std::max(FieldAt(text, 0, 4), 1971);
    const int month = std::clamp(FieldAt(text, 5, 2), 1, 12);
    // Day 31 passes in every month; MakeLocalTime carries the excess into the next one.
    const int day = std::clamp(FieldAt(text, 8, 2), 1, 31);
    const int hour = std::clamp(FieldAt(text, 11, 2), 0, 24);
    const int minute = std::clamp(FieldAt(text, 14, 2), 0, 59);
    const int second = std::clamp(FieldAt(text, 17, 2), 0, 59);
    return MakeLocalTime(year, month, day, hour, minute, second);
}

std::optional<int32_t> ParseExifOffset(const std::string& text) {
    const auto digit = [&text](size_t at) { return text[at] >= '0' && text[at] <= '9'; };
    // The length is tested first because the tests after it index the text directly.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || !digit(1) || !digit(2) ||
        !digit(4) || !digit(5))
        return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    // The zones of the world lie within 14 hours of UTC.
    if (hours > 14 || minutes > 59) return std::nullopt;
    const int32_t offset = hours * 3600 + minutes * 60;
    return text[0] == '-' ? -offset : offset;
}

}  // namespace kalvo
