#pragma once

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// A RAW picture built on TIFF (CR2, NEF, NRW, ARW, SR2, DNG, ORF, RW2, PEF): the file is the TIFF
// stream, its header at the start ("II" or "MM"; ORF and RW2 put their own number after it, which
// is not examined). IFD0 and the Exif IFD are read as a JPEG's EXIF block is; usually the first read
// of the file brings them both. True when a date was read; otherwise `info.reason` says why.
bool ReadRawTiffInfo(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
