#pragma once

#include <map>
#include <string>

#include "engine/collect/file_entry.h"
#include "engine/copy/copy_plan.h"
#include "engine/run/import_settings.h"
#include "engine/run/import_stats.h"

namespace kalvo {

// Keeps the files of a pair (FileEntry::pairKey) under one serial number in a run. Under the serial
// rule the first file of a pair that is copied takes its name by the rule, as any file does; every
// later file of the pair takes the same serial number (or none) with its own extension, when nothing
// is under that name. When something is, the later file is decided by the rule on its own: skipped when
// the content test finds its copy there, else numbered apart, since keeping the pair together never
// outweighs a file already in the library. The other rules give no numbers: a pair shares its name
// from the naming pass already. Owned by the copy loop's thread.
class PairSerials {
public:
    // ResolveCollision for `entry`, whose source is `source`, with `dest` and `thumb` its planned paths.
    CollisionOutcome Resolve(const FileEntry& entry, const std::string& source, std::string& dest,
                             std::string& thumb, const ImportSettings& settings, ImportStats& stats);

private:
    struct FirstCopy {
        std::string source;  // the file of the pair that was decided first
        std::string serial;  // what the rule put before its extension ("_01"); empty for none
    };

    std::map<std::string, FirstCopy> m_first;
};

}  // namespace kalvo
