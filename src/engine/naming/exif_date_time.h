#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalvo {

// The calendar time of an EXIF date text "YYYY:MM:DD HH:MM:SS" in the local time zone, or -1.
// The text must be exactly 19 characters; the separators are not examined. Each field reads as a
// decimal number (leading white space, an optional sign, digits; 0 without digits) and is clamped:
// year at least 1971, month 1..12, day 1..31, hour 0..24, minute and second 0..59. Fields past their
// range carry over (31 April is 1 May, hour 24 is the next day's 00), so a camera whose clock was
// never set (0000:00:00 00:00:00) gives 1971-01-01 00:00:00.
int64_t ParseExifDateTime(const std::string& text);

// The offset from UTC in seconds of an EXIF offset text "+HH:MM" or "-HH:MM" (OffsetTimeOriginal);
// nothing for any other text, and for the "   :  " of a camera that does not know its zone.
std::optional<int32_t> ParseExifOffset(const std::string& text);

}  // namespace kalvo
