#pragma once

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// A CR3 picture (ISO base media, brand "crx "): the Canon box ("uuid" 85c0b687-820f-11e0-8111-
// f4ce462b6a48) at the start of "moov" holds CMT1, a TIFF stream whose IFD0 gives maker, model,
// orientation and DateTime, and CMT2, whose first IFD is the Exif IFD with DateTimeOriginal. The
// boxes lie within the file's first few kilobytes, so one read brings them all. True when a date was
// read; otherwise `info.reason` says why.
bool ReadCr3Info(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
