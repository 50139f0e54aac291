/*
 * Resolves a device number to its sysfs folder and derives the facts from where that folder lies
 * and from one-line text files. The name and size come from the device's own folder, the disk name
 * and the optical mark from its whole disk. An attribute file that cannot be read counts as empty
 * text, so it gives 0 or no mark instead of a failed probe.
 */
#include "platform/block_device_probe.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kalvo {

namespace fs = std::filesystem;

namespace {

std::string ReadFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

uint64_t ReadNumber(const fs::path& file) {
    std::string text = ReadFirstLine(file);
    uint64_t value = 0;
    for (char c : text) {
        // Ends at the first character that is no digit, so "123x" gives 123 and an empty text 0.
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// USB devices sit under a path component such as "usb2" or "2-1"; the "usbN" root hub is always there.
bool IsOnUsb(const fs::path& devicePath) {
    for (const fs::path& part : devicePath) {
        if (part.string().compare(0, 3, "usb") == 0) return true;
    }
    return false;
}

}  // namespace

BlockDeviceProbe::BlockDeviceProbe(std::string sysfsRoot) : m_sysfsRoot(std::move(sysfsRoot)) {}

std::optional<BlockDeviceFacts> BlockDeviceProbe::Probe(const std::string& device) const {
    std::error_code ec;
    fs::path devicePath = fs::canonical(fs::path(m_sysfsRoot) / "dev" / "block" / device, ec);
    if (ec) return std::nullopt;
    // The root is resolved too, so that the USB test sees only the components below it, not those
    // of the root's own path.
    fs::path sysfsRoot = fs::canonical(m_sysfsRoot, ec);
    if (ec) return std::nullopt;
    // A partition's folder lies inside its disk's: sdb1 holds a "partition" file and leads to sdb,
    // while sdb stands for itself.
    fs::path diskPath = fs::exists(devicePath / "partition", ec) ? devicePath.parent_path() : devicePath;

    BlockDeviceFacts facts;
    facts.name = devicePath.filename().string();
    facts.diskName = diskPath.filename().string();
    facts.optical = facts.diskName.compare(0, 2, "sr") == 0;
    facts.removable = ReadFirstLine(diskPath / "removable") == "1" || IsOnUsb(devicePath.lexically_relative(sysfsRoot)) ||
                      facts.diskName.compare(0, 6, "mmcblk") == 0;
    facts.sectors = ReadNumber(devicePath / "size");
    return facts;
}

}  // namespace kalvo
