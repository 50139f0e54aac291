#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalvo {

// What sysfs tells about the block device behind a mount.
struct BlockDeviceFacts {
    std::string name;       // kernel name of the device itself, e.g. "sdb1" or "mmcblk0p1"
    std::string diskName;   // kernel name of its whole disk, e.g. "sdb"
    bool removable = false; // the disk takes removable media, sits on USB, or is an SD/MMC card
    bool optical = false;   // a CD/DVD drive
    uint64_t sectors = 0;   // size in 512-byte sectors; 0 when the reader holds no medium
};

// Reads block device facts from a sysfs tree (normally /sys).
class BlockDeviceProbe {
public:
    explicit BlockDeviceProbe(std::string sysfsRoot);

    // Facts for the device numbered "major:minor"; empty for devices without a block entry (tmpfs,
    // proc and other virtual file systems).
    std::optional<BlockDeviceFacts> Probe(const std::string& device) const;

private:
    std::string m_sysfsRoot;
};

}  // namespace kalvo
