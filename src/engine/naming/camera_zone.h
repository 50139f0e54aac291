#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/file_entry.h"
#include "engine/naming/clock_rules.h"
#include "engine/naming/file_namer.h"
#include "engine/naming/file_pairs.h"

namespace kalvo {

// With ZoneMode::Camera: gives every file whose own metadata gave a moment in UTC (a movie's header)
// the wall clock of the zone its camera was in, taken from the picture shot nearest to it, from the
// same source, whose EXIF names its offset (OffsetTimeOriginal), and names it again. A trip abroad
// then gets one day for its pictures and movies. A file without such a picture keeps the time it has.
// `shots` and `sources` say, entry by entry, how each time was read.
void PutMoviesInCameraZone(std::vector<FileEntry>& entries, const std::vector<ShotTime>& shots,
                           const std::vector<TimeSource>& sources, const ClockRules& clock,
                           const NamePatterns& patterns, ExtensionCase caseMode, int32_t counter,
                           int64_t importTime);

}  // namespace kalvo
