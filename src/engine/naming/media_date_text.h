#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalvo {

// Times that movies write in their own ways, as seconds since 1970 UTC; -1 when the text or value
// does not give a whole time at or after 1970 (the file time then stands in).

// An ISO 8601 text as QuickTime's ©day and com.apple.quicktime.creationdate hold it:
// "YYYY-MM-DDTHH:MM:SS", optional fractions of a second, then a zone: "Z" (UTC), or "+HH:MM",
// "+HHMM", "+HH" (and "-"), or none. A time in UTC is converted to local time, as a movie header's
// is; a time with an offset, or none, is the clock where it was shot and is kept as it reads, as a
// picture's EXIF time is, so a phone's movies and pictures of one moment get the same name.
int64_t ParseIsoDateText(const std::string& text);

// What ParseIsoDateText reads, with how the text gave its zone: `utc` for "Z" (then `time` is that
// moment), else `offset` in seconds east of UTC when the text names one.
struct IsoDate {
    int64_t time = -1;
    bool utc = false;
    std::optional<int32_t> offset;
};
IsoDate ParseIsoDate(const std::string& text);

// An AVI's IDIT text, the camera's clock: "Www Mmm DD HH:MM:SS YYYY" (as C's ctime writes it) or
// "YYYY:MM:DD HH:MM:SS" with any one-character separators, followed by nothing but white space and
// zero bytes.
int64_t ParseAviDateText(const std::string& text);

// A movie header's creation time, seconds since 1904-01-01 00:00 UTC; 0 (not set) gives -1.
int64_t MovieHeaderTime(uint64_t secondsSince1904);

// Seconds since 1970 of a UTC calendar time (the fields taken as they are, without carrying).
int64_t UtcTimeOf(int year, int month, int day, int hour, int minute, int second);

}  // namespace kalvo
