#pragma once

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// An AVI movie: in the RIFF form "AVI ", the header list "hdrl" that opens it holds the camera's
// clock as an "IDIT" text, or (some cameras) an EXIF TIFF stream in a stream's "strd" chunk, which
// is read as a JPEG's EXIF block is, within the chunk. IDIT's time wins; maker, model and orientation
// come from the EXIF stream. The header list lies at the file's start: one read, whatever the size.
// True when a time was found; otherwise `info.reason` says why.
bool ReadAviInfo(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
