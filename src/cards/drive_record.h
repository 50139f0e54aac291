#pragma once

#include <string>
#include <vector>

#include "platform/volume_service.h"

namespace kalvo {

// One removable drive found by a scan.
struct DriveRecord {
    char letter = '\0';                      // 'D' to 'Z'
    bool mounted = false;                    // the volume could be opened: a medium is in the drive
    bool hasDcim = false;                    // mounted, and its root holds a DCIM folder
    // Without DCIM: those of the movie folders asked for (kAvchdStreamFolder, kClipFolder) its root holds.
    std::vector<std::string> movieFolders;
    DriveType driveType = DriveType::Removable;  // always removable in a scan result
};

}  // namespace kalvo
