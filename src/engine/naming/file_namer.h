#pragma once

#include <cstdint>
#include <string>

#include "engine/model/file_entry.h"
#include "engine/model/import_settings.h"

namespace kalvo {

// The four patterns of a run, as the settings `naming`, `thumbnaming`, `outdir` and `thumbdir` hold them.
struct NamePatterns {
    std::string naming;       // file name, without extension
    std::string thumbnaming;  // thumbnail name, without extension
    std::string outdir;       // destination folder, ending in the path separator
    std::string thumbdir;     // thumbnail folder, ending in the path separator
    std::string backupdir{};  // backup folder, ending in the path separator; empty: no backup
};

// Fills the new file name, thumbnail file name, destination folder and thumbnail folder of `entry`
// from its shooting time, maker, model and source. Name patterns get the source's extension (or JPG
// for the thumbnail, which is always a JPEG) appended in the case `caseMode` asks for; folder patterns
// see the whole source folder as "%o" and get nothing appended. A folder pattern that expands to
// nothing but separators gives an empty folder: the entry has no destination (or thumbnail) path.
void NameCollectedFile(FileEntry& entry, int64_t importTime, const NamePatterns& patterns,
                       ExtensionCase caseMode, int32_t counter);

}  // namespace kalvo
