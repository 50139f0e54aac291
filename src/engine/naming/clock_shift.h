#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>

namespace kalvo {

// A camera clock's error as the settings and the command line write it: "[+|-][D:]HH:MM:SS", e.g.
// "+01:30:00", "-0:00:00:45" or "2:03:00:00" (days, then hours 0..23, minutes and seconds 0..59, all
// but the days in two digits). The value is in seconds and is added to the clock's reading.
// Nothing for any other text; the empty text is no shift (0).
std::optional<int64_t> ParseClockShift(std::string_view text);

// The text of `seconds` in that form, with its sign, and days only when there are any:
// ClockShiftText(-90061) is "-1:01:01:01", ClockShiftText(0) "+00:00:00".
std::string ClockShiftText(int64_t seconds);

}  // namespace kalvo
