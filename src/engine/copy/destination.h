#pragma once

#include <string>

#include "engine/model/import_settings.h"
#include "platform/files.h"

namespace kalvo {

// Where one copy of a file goes, and how it takes its name there: the folder its pattern gave, the
// name the naming pass planned, the collision rule that settles a name already taken, and whether
// the copy must be on the disk before the run goes on (it must when its source is to be deleted).
struct Destination {
    std::string folder;  // ends in the separator; empty when the pattern gives no folder
    std::string name;
    CollisionRule rule = CollisionRule::AddSerial;
    FlushMode flush = FlushMode::None;

    // The planned path; empty without a folder, since a bare name would land in the current folder.
    std::string Path() const { return folder.empty() ? std::string() : folder + name; }
};

}  // namespace kalvo
