#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/naming/shooting_info.h"
#include "platform/source.h"

namespace kalvo {

// The first bytes of a JPEG whose EXIF block the own reader can read: SOI, the APP1 marker and
// length, "Exif\0\0", and the TIFF header, from which every offset of the block counts.
inline constexpr size_t kExifLeadIn = 16;
inline constexpr size_t kExifTiffBase = 12;

// Checks the first kExifLeadIn bytes of a JPEG and answers how many bytes from its start hold the
// APP1 segment.
ExifReason CheckLeadIn(const uint8_t* head, size_t& bufferSize);

// The own fast EXIF reader. It handles only files whose first segment is the EXIF APP1 segment, and
// reads the file's first 16 bytes and then the rest of that segment (at most 65 539 bytes in all),
// never the picture. It fills `info` and returns true when the block held a usable date; otherwise it
// sets `info.reason` and returns false. Every offset the block holds is checked against the bytes read.
bool ReadExifHeader(ShootingInfo& info, const std::string& path);
// The same with the file `path` of `source`.
bool ReadExifHeader(ShootingInfo& info, Source& source, const std::string& path);

// The same reader over a file's bytes held in memory (`size` of them, from the file's start).
bool ReadExifHeaderFromBytes(ShootingInfo& info, const uint8_t* data, size_t size);

}  // namespace kalvo
