#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

// One line of /proc/self/mountinfo.
struct MountEntry {
    std::string device;      // "major:minor" of the mounted device
    std::string root;        // the folder of the file system mounted here; "/" for a whole volume
    std::string mountPoint;  // with the kernel's octal escapes (\040 for a space) decoded
    std::string fsType;
    std::string source;
};

// The entries of a mountinfo text in their order; malformed lines are left out.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The entries of the mountinfo file at `path` (normally /proc/self/mountinfo); none when it cannot be
// read.
std::vector<MountEntry> ReadMountInfo(const std::string& path);

}  // namespace kalvo
