#pragma once

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// A HEIF, HEIC or AVIF picture: "ftyp" names one of the image brands; in the top-level "meta" box,
// "iinf" gives the id of the item of type "Exif" and "iloc" where its bytes lie (in the file, or in
// "meta"'s own "idat"). The item starts with the offset of its TIFF header, after which it is read as
// a JPEG's EXIF block is, within the item. One read brings "meta" at the file's start, one more the
// item where it lies further on. True when a date was read; otherwise `info.reason` says why.
bool ReadHeifInfo(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
