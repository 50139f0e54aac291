#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/source.h"

namespace kalvo {

// Why reading a picture's shooting information failed. The numbers are those of the reader's
// reason code; none of them reaches the user, since a failed read only means the file time and the
// placeholders name the file.
enum class ExifReason : int32_t {
    Ok = 0,
    CannotRead = 2,        // the file cannot be opened, or its first 16 bytes cannot be read
    NotApp1First = 3,      // the file does not start with FF D8 FF E1
    NoExifIdentifier = 4,  // the APP1 segment does not start with "Exif" and two zero bytes
    ShortSegment = 5,      // the APP1 segment cannot be read whole
    BadByteOrder = 6,      // the TIFF byte order mark is neither "II" nor "MM"
    TinySegment = 9,       // the APP1 segment length gives fewer than 32 bytes from the file's start
    BadDate = 10,          // a date tag has the wrong type or count, lies outside the bytes read, or
                           // its text cannot be converted
    NoDate = 11,           // the EXIF block holds neither DateTime nor DateTimeOriginal
    NoMetadata = 12,       // a RAW, HEIF or movie file whose metadata is not where its format puts it,
                           // or lies (in part) outside the file or the box, chunk or item holding it
};

inline constexpr const char* kMakerPlaceholder = "_Maker";
inline constexpr const char* kModelPlaceholder = "_Model";

// What one file's own metadata says (a JPEG's EXIF header, a RAW, HEIF or movie file's boxes). One is made per picture and dropped once its values are copied.
class ShootingInfo {
public:

    int64_t shootingTime = 0;  // -1 when the date cannot be converted
    // How the time was written, for a clock shift and a time zone to be applied to it: a camera's
    // clock reading (what EXIF and most texts hold, taken in the local zone), or with `utcTime` a
    // moment in UTC (a movie header's). `utcOffset` is the reading's offset from UTC in seconds when
    // the file names it (EXIF OffsetTimeOriginal, a text's "+09:00").
    bool utcTime = false;
    std::optional<int32_t> utcOffset;
    int32_t orientation = 0;   // EXIF orientation, 1..8 in practice; 0 when absent
    ExifReason reason = ExifReason::Ok;
    std::string maker = kMakerPlaceholder;
    std::string model = kModelPlaceholder;
};

// Sets `info.reason` and answers false: how every reader ends a read that found no usable date.
inline bool FailRead(ShootingInfo& info, ExifReason reason) {
    info.reason = reason;
    return false;
}

// Reads the shooting information of the JPEG at `path`: the own reader first, the EXIF decoder when
// that fails. False when neither found a usable date; the caller then uses none of `info` but its
// orientation, which is the block's whenever a block was read (0 without one): a picture with no date
// still lies on its side.
bool ReadShootingInfo(ShootingInfo& info, const std::string& path);
// The same with the file `path` of `source`.
bool ReadShootingInfo(ShootingInfo& info, Source& source, const std::string& path);

}  // namespace kalvo
