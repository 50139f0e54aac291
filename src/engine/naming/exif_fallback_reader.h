#pragma once

#include <string>

#include "engine/naming/shooting_info.h"

namespace kalvo {

// The fallback reader: the standard EXIF decoder (libexif), which also finds an EXIF block that other
// segments (a JFIF APP0, for one) precede. The shooting time comes from DateTimeOriginal alone.
// Returns true and fills every field of `info` on success. When the file cannot be opened or holds no
// EXIF block it returns false with `info.reason` as the caller left it; a DateTimeOriginal that is
// missing or cannot be converted gives ExifReason::BadDate; the orientation of such a block is still
// stored in `info`.
bool ReadExifWithDecoder(ShootingInfo& info, Source& source, const std::string& path);

}  // namespace kalvo
