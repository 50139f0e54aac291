/*
 * Finds the cameras and phones that the desktop has already mounted through its virtual file
 * system, and returns the folders in them that hold a DCIM folder. CardFolders first has IsMounted
 * look the gvfs folder up in the mount table and walks it only if it is a FUSE mount. It then
 * looks at each camera's own folder and, failing that, one level down in its storages.
 */
#include "platform/desktop_camera_mounts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/mount_entry.h"
#include "platform/whole_file_read.h"

namespace kalvo {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMountTableLimit = size_t{64} << 20;
// The backends of the desktop's virtual file system that speak to cameras and phones.
constexpr const char* kCameraPrefixes[] = {"mtp:host=", "gphoto2:host="};

bool IsCameraName(const std::string& name) {
    return std::any_of(std::begin(kCameraPrefixes), std::end(kCameraPrefixes),
                       [&name](const char* prefix) { return name.starts_with(prefix); });
}

bool HasDcim(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "DCIM", ec);
}

std::vector<fs::path> SubFolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code ec;
    // An error ends the walk and keeps the folders gathered so far. An entry whose type cannot be
    // read has an error code of its own, so it is skipped without ending the walk.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) folders.push_back(it->path());
    }
    return folders;
}

}  // namespace

bool DesktopCameraMounts::IsMounted(const std::string& folder) const {
    std::string text;
    ReadWholeFile(m_config.mountInfoPath, kMountTableLimit, text);
    for (const MountEntry& mount : ParseMountInfo(text)) {
        if (mount.mountPoint == folder && mount.fsType.starts_with("fuse")) return true;
    }
    return false;
}

std::vector<std::string> DesktopCameraMounts::CardFolders() const {
    std::vector<std::string> cards;
    if (m_config.runtimeFolder.empty()) return cards;
    // IsMounted compares texts, so "/run//user/1000/" must first become "/run/user/1000/gvfs" to
    // equal the mount table's spelling.
    const fs::path gvfs = fs::path(m_config.runtimeFolder).lexically_normal() / "gvfs";
    if (!IsMounted(gvfs.string())) return cards;
    for (const fs::path& device : SubFolders(gvfs)) {
        if (!IsCameraName(device.filename().string())) continue;
        if (HasDcim(device)) {
            cards.push_back(device.string() + "/");
            continue;
        }
        for (const fs::path& storage : SubFolders(device)) {
            if (HasDcim(storage)) cards.push_back(storage.string() + "/");
        }
    }
    // Directories are walked in no set order; sorting gives the same list for the same mounts.
    std::sort(cards.begin(), cards.end());
    return cards;
}

}  // namespace kalvo
