/*
 * Chains two readers over the same `info`: the decoder runs only when the header reader answers
 * false.
 */
#include "engine/naming/shooting_info.h"

#include "engine/naming/exif_fallback_reader.h"
#include "engine/naming/exif_reader.h"

namespace kalvo {

bool ReadShootingInfo(ShootingInfo& info, const std::string& path) {
    if (ReadExifHeader(info, path)) return true;
    return ReadExifWithDecoder(info, path);
}

}  // namespace kalvo
