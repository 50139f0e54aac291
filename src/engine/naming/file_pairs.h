#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/file_entry.h"
#include "engine/naming/file_namer.h"

namespace kalvo {

// What the naming pass knows of one entry besides its names: whether its own metadata gave its time.
enum class TimeSource { OwnMetadata, FileTime };

// Gives the files of one folder and one stem (the name before its last ".", compared without regard
// to ASCII case), when one of them is a picture (JPEG, RAW or HEIF), one name: the name of the group's
// lead with each file's own extension. The lead is the first, in list order, of the best kind present:
// a JPEG whose own metadata gave its time, then another picture whose did, then a movie whose did,
// then a JPEG, then another picture. Every file of the group takes the lead's shooting time, maker and
// model, its folders are expanded with them, and every file gets the lead's source path as its pair
// key. `sources` says, entry by entry, where each time came from. Files without an extension pair with
// nothing.
void GivePairsOneName(std::vector<FileEntry>& entries, const std::vector<TimeSource>& sources,
                      const NamePatterns& patterns, ExtensionCase caseMode, int32_t counter,
                      int64_t importTime);

}  // namespace kalvo
