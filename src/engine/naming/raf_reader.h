#pragma once

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// A RAF picture: its header ("FUJIFILMCCD-RAW ") gives the offset and length of the JPEG preview it
// holds (at bytes 84 and 88, big-endian), whose EXIF APP1 segment is read as a JPEG's is, within the
// preview. Two reads at most: the header and the segment. True when a date was read; otherwise
// `info.reason` says why.
bool ReadRafInfo(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
