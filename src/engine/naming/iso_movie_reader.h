#pragma once

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// An MP4, MOV, M4V or 3GP movie: the "moov" box (at the start, or after the media data) and, inside
// it, in this order of trust: the "com.apple.quicktime.creationdate" of the "meta" box's keys, the
// "©day" text of "udta" (both with their own zone, or UTC), the creation time of "mvhd", and that of
// the first track's "mdhd" (seconds since 1904 in UTC). Maker and model come from the keys'
// "com.apple.quicktime.make" and "model", or "udta"'s "©mak" and "©mod"; movies have no orientation
// here. Only box headers and these small boxes are read: a few reads per file, whatever its size.
// True when a time was found; otherwise `info.reason` says why.
bool ReadIsoMovieInfo(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
