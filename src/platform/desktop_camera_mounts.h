#pragma once

#include <string>
#include <vector>

namespace kalvo {

// Where the desktop's camera mounts are looked for; tests point it at a folder and a mount table.
struct DesktopCameraConfig {
    std::string runtimeFolder;  // $XDG_RUNTIME_DIR; empty: the session has none, so no camera
    std::string mountInfoPath = "/proc/self/mountinfo";
};

// The phones and cameras that the desktop's virtual file system shows below its FUSE mount
// $XDG_RUNTIME_DIR/gvfs, one folder a device ("mtp:host=…", "gphoto2:host=…"). Such a device is
// no block device and gets no drive letter; what a run reads from it, it reads through the folder.
class DesktopCameraMounts {
public:
    explicit DesktopCameraMounts(DesktopCameraConfig config) : m_config(std::move(config)) {}

    // The folder of every device, or of every storage of a device, that holds a DCIM folder, each
    // ending in the path separator, sorted. A device shows DCIM at its top (most cameras) or one
    // level down, below a storage ("Internal shared storage", "SD card") as phones over MTP do.
    // Empty while the FUSE mount is not in the mount table: the folder outlives the daemon that
    // served it, and what stays in it then is no device.
    std::vector<std::string> CardFolders() const;

private:
    bool IsMounted(const std::string& folder) const;

    DesktopCameraConfig m_config;
};

}  // namespace kalvo
