#pragma once

#include <string>
#include <vector>

#include "platform/block_device_probe.h"
#include "platform/mount_entry.h"

namespace kalvo {

// The file system that holds a path, as a card is known again whichever reader or mount point it
// comes through next time.
struct FileSystemOrigin {
    std::string identity;  // its UUID, else its label; empty when it has neither (tmpfs, FUSE, overlay)
    std::string root;      // the mount point holding the path, ending in the separator
    // The folder of the file system that is mounted there, from its top ("DCIM/" for a bind mount of
    // a card's DCIM folder); empty for the whole file system.
    std::string folder;
};

struct FileSystemIdentityConfig {
    std::string mountInfoPath = "/proc/self/mountinfo";
    std::string sysfsRoot = "/sys";
    std::string diskLinks = "/dev/disk";  // holds by-uuid/ and by-label/, links to the block devices
};

// Finds the file system of a path through the mount table, and its UUID or label through the links
// udev keeps to the block devices. The mount table is read once, when it is made.
class FileSystemIdentity {
public:
    explicit FileSystemIdentity(FileSystemIdentityConfig config = {});

    // An empty root when no mount holds `path` (a relative path, an unreadable table).
    FileSystemOrigin Of(const std::string& path) const;

private:
    std::string NameOf(const std::string& kernelName) const;

    FileSystemIdentityConfig m_config;
    BlockDeviceProbe m_probe;
    std::vector<MountEntry> m_mounts;
};

}  // namespace kalvo
