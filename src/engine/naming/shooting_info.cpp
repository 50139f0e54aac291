/*
 * Tries two readers in turn on one shared result, stopping at the first success.
 */
#include "engine/naming/shooting_info.h"

#include "engine/naming/exif_fallback_reader.h"
#include "engine/naming/exif_reader.h"
#include "platform/folder_source.h"

namespace kalvo {

bool ReadShootingInfo(ShootingInfo& info, const std::string& path) {
    return ReadShootingInfo(info, *FolderSource::Plain(), path);
}

bool ReadShootingInfo(ShootingInfo& info, Source& source, const std::string& path) {
    // Nothing resets `info` after a failure, so the second reader starts with whatever this one
    // left there.
    if (ReadExifHeader(info, source, path)) return true;
    return ReadExifWithDecoder(info, source, path);
}

}  // namespace kalvo
