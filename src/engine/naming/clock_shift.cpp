/*
 * Converts a clock shift between its text and a signed count of seconds. The parser takes off one
 * sign, splits the rest at the colons and reads the last three fields as hours, minutes and
 * seconds, with a fourth in front as days. The sign is applied to the finished sum, so it covers
 * the days and the time of day alike. The formatter splits the magnitude the same way and puts the
 * sign in front.
 */
#include "engine/naming/clock_shift.h"

#include <cstdio>
#include <vector>

namespace kalvo {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Past 100 years no camera clock is merely wrong, and the sum stays far from overflowing.
constexpr int64_t kLongestDays = 36525;

// The decimal number of `text` (only digits, at least one); nothing otherwise.
std::optional<int64_t> Number(std::string_view text) {
    // Nine digits at most keep the sum below far from the limit of int64_t.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Empty fields are kept, so "1::2" gives three fields and the empty one is refused later by its
// length.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', start)) {
        fields.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

}  // namespace

std::optional<int64_t> ParseClockShift(std::string_view text) {
    if (text.empty()) return 0;
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
    // The index of the hours: 0 without days, 1 with them.
    const size_t first = fields.size() - 3;
    const std::optional<int64_t> days = first == 1 ? Number(fields[0]) : std::optional<int64_t>(0);
    int64_t total = 0;
    const int64_t limits[] = {23, 59, 59};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int64_t> part = fields[first + i].size() == 2 ? Number(fields[first + i]) : std::nullopt;
        if (!part || *part > limits[i]) return std::nullopt;
        // For 01:30:00 the total runs 1, 90, 5400.
        total = total * 60 + *part;
    }
    if (!days || *days > kLongestDays) return std::nullopt;
    total += *days * kSecondsPerDay;
    return negative ? -total : total;
}

std::string ClockShiftText(int64_t seconds) {
    const char sign = seconds < 0 ? '-' : '+';
    // Negating as unsigned gives the right magnitude even for the smallest int64_t, whose signed
    // negation would overflow.
    const uint64_t size = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    const uint64_t days = size / kSecondsPerDay;
    const uint64_t rest = size % kSecondsPerDay;
    char text[64];
    if (days > 0)
        std::snprintf(text, sizeof text, "%c%llu:%02llu:%02llu:%02llu", sign, static_cast<unsigned long long>(days),
                      static_cast<unsigned long long>(rest / 3600), static_cast<unsigned long long>(rest / 60 % 60),
                      static_cast<unsigned long long>(rest % 60));
    else
        std::snprintf(text, sizeof text, "%c%02llu:%02llu:%02llu", sign, static_cast<unsigned long long>(rest / 3600),
                      static_cast<unsigned long long>(rest / 60 % 60), static_cast<unsigned long long>(rest % 60));
    return text;
}

}  // namespace kalvo
