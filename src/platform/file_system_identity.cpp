#include "platform/file_system_identity.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace kalvo {

namespace fs = std::filesystem;

namespace {

// udev writes a label's blanks and slashes as \x20 and \x2f.
std::string DecodedLinkName(const std::string& name) {
    std::string decoded;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto hex = [&](size_t at) { return std::isxdigit(static_cast<unsigned char>(name[at])) != 0; };
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hex(i + 2) && hex(i + 3)) {
            decoded += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            decoded += name[i];
        }
    }
    return decoded;
}

bool Holds(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") return !path.empty() && path.front() == '/';
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

}  // namespace

FileSystemIdentity::FileSystemIdentity(FileSystemIdentityConfig config)
    : m_config(std::move(config)), m_probe(m_config.sysfsRoot), m_mounts(ReadMountInfo(m_config.mountInfoPath)) {}

// A mount made later over the same place hides the earlier one, so the last of the longest wins.
FileSystemOrigin FileSystemIdentity::Of(const std::string& path) const {
    const MountEntry* holder = nullptr;
    for (const MountEntry& mount : m_mounts) {
        if (Holds(mount.mountPoint, path) && (!holder || mount.mountPoint.size() >= holder->mountPoint.size()))
            holder = &mount;
    }
    if (!holder) return {};
    FileSystemOrigin origin;
    origin.root = holder->mountPoint == "/" ? "/" : holder->mountPoint + "/";
    if (holder->root != "/") origin.folder = holder->root.substr(1) + "/";
    const auto device = m_probe.Probe(holder->device);
    if (device) origin.identity = NameOf(device->name);
    return origin;
}

// The UUID first: two cards may well carry the same label (EOS_DIGITAL), never the same UUID.
std::string FileSystemIdentity::NameOf(const std::string& kernelName) const {
    for (const char* kind : {"by-uuid", "by-label"}) {
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(m_config.diskLinks) / kind, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code linkError;
            const fs::path target = fs::read_symlink(it->path(), linkError);
            if (!linkError && target.filename() == kernelName) return DecodedLinkName(it->path().filename());
        }
    }
    return {};
}

}  // namespace kalvo
