#pragma once

#include <cstdint>

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// Which IFD a TIFF stream's header points at.
enum class FirstIfd {
    Ifd0,     // IFD0, which may point on to the Exif IFD: EXIF blocks, TIFF-based RAW files
    ExifIfd,  // the Exif IFD itself, as a CR3's CMT2 box holds it
};

// Reads the shooting information of the TIFF stream whose header ("II" or "MM", a number, the offset
// of the first IFD) stands at `base` in `bytes` and which is `length` bytes long: Make, Model,
// Orientation and DateTime of IFD0 and DateTimeOriginal of the Exif IFD, the later date winning.
// Every offset counts from `base` and is checked against `length` before it is followed. True when a
// date was read; otherwise `info.reason` says why (a malformed date tag ends the read).
bool ReadTiffShootingInfo(ShootingInfo& info, MediaBytes& bytes, uint64_t base, uint64_t length,
                          FirstIfd first = FirstIfd::Ifd0);

}  // namespace kalvo
