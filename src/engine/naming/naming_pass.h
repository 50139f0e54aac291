#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/model/file_list.h"
#include "engine/naming/clock_rules.h"
#include "engine/naming/file_namer.h"

namespace kalvo {

// Receives the progress line "i/N (p%) <source path>", the index of the file (from 0) and the number
// of files, before the file is read. The copy worker's hook is ShowNamingProgress.
using NamingProgress = std::function<void(const std::string& text, int index, int count)>;

// Whether RAW, HEIF and movie files are named from their own metadata (the `b_media_info` setting).
enum class MediaInfo { Off, On };

// The naming pass: gives every entry of `list` its shooting information (EXIF for JPEG pictures,
// with `mediaInfo` on the metadata of RAW, HEIF and movie files too, else the file time and the
// placeholders, with maker and model cleaned so that they cannot steer a path) and its four names,
// then, with `mediaInfo` on, one name to the files of a picture's folder and stem (GivePairsOneName),
// and puts the list in shooting order. When the list collects companions, each one is given to its
// shot first (or dropped), named after it, and put right behind it (file_companions.h). `importTime`
// (the moment the pass begins, from the run's clock) is the import time of every name. `clock` puts
// each shooting time right (shifts, zone) as soon as it is read, before its names are made. Returns
// false when `cancel` ended the pass: the entries
// from the one being handled on keep no names, and the list is not ordered.
bool RunNamingPass(FileList& list, const NamePatterns& patterns, const NamingProgress& progress,
                   ExtensionCase caseMode, int32_t counter, int64_t importTime,
                   const std::atomic<bool>& cancel, MediaInfo mediaInfo = MediaInfo::Off,
                   const ClockRules& clock = ClockRules());

// Fills the shooting time, orientation, maker and model of one collected entry; true when they came
// from the file's own metadata. When false the file time and the placeholders stand in, but the
// orientation is still the one the file's metadata holds, if any.
bool ReadEntryShootingInfo(FileEntry& entry, MediaInfo mediaInfo = MediaInfo::Off);
// The same, telling in `shot` how the time was written (the file time is a moment in UTC).
bool ReadEntryShootingInfo(FileEntry& entry, MediaInfo mediaInfo, ShotTime& shot);

}  // namespace kalvo
