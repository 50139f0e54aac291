#pragma once

#include <string>

#include "engine/naming/media_bytes.h"
#include "engine/naming/media_format.h"
#include "engine/naming/shooting_info.h"
#include "platform/source.h"

namespace kalvo {

// Reads the shooting information of a RAW, HEIF or movie file from its own metadata with the reader
// of `format`. Fails soft: false, with `info.reason` saying why, whenever the file cannot be opened or
// its metadata is missing, cut or doubtful; the caller then uses none of `info`.
bool ReadMediaInfo(ShootingInfo& info, const std::string& path, MediaFormat format);
// The same with the file `path` of `source`.
bool ReadMediaInfo(ShootingInfo& info, Source& source, const std::string& path, MediaFormat format);

// The same over bytes the caller holds (tests, fuzzing).
bool ReadMediaInfoFrom(ShootingInfo& info, MediaBytes& bytes, MediaFormat format);

}  // namespace kalvo
