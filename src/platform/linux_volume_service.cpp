/*
 * Turns the kernel's mount table into lettered drives and answers questions about them. A question
 * about one letter goes through Find, which reads the table, has Refresh pick the removable
 * volumes and searches the result. The volumes are worked out anew for each question; only the
 * letters, held in m_letters, carry over. Even plain queries therefore change m_letters, and no
 * lock is taken here.
 */
#include "platform/linux_volume_service.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <system_error>

#include "platform/udisks_client.h"
#include "platform/udisks_volume_handle.h"

namespace kalvo {

namespace fs = std::filesystem;

namespace {

// "/media/card" becomes "/media/card/", "/" stays as it is, and an empty path becomes "/".
std::string WithTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

LinuxVolumeService::LinuxVolumeService(LinuxVolumeConfig config)
    : m_config(std::move(config)), m_probe(m_config.sysfsRoot) {}

std::vector<MountEntry> LinuxVolumeService::ReadMounts() {
    return ReadMountInfo(m_config.mountInfoPath);
}

std::vector<LinuxVolumeService::Volume> LinuxVolumeService::Refresh(const std::vector<MountEntry>& mounts) {
    std::vector<std::string> present;
    std::vector<Volume> candidates;
    for (const MountEntry& mount : mounts) {
        if (mount.root != "/") continue;
        bool seen = false;
        // A device mounted whole at two places counts once, with the mount point listed first.
        for (const std::string& device : present) seen = seen || device == mount.device;
        if (seen) continue;
        std::optional<BlockDeviceFacts> facts = m_probe.Probe(mount.device);
        if (!facts || !facts->removable) continue;
        present.push_back(mount.device);
        candidates.push_back({'\0', mount.mountPoint, facts->name,
                              facts->optical ? DriveType::CdRom : DriveType::Removable, facts->sectors > 0});
    }
    // The letters are updated with the complete set of devices before one is asked for. present
    // and candidates grow together, so index i means the same volume in both; a volume left with
    // '\0' is dropped.
    m_letters.Update(present);
    std::vector<Volume> volumes;
    for (size_t i = 0; i < candidates.size(); ++i) {
        candidates[i].letter = m_letters.LetterOf(present[i]);
        if (candidates[i].letter != '\0') volumes.push_back(candidates[i]);
    }
    return volumes;
}

std::optional<LinuxVolumeService::Volume> LinuxVolumeService::Find(char letter) {
    for (const Volume& volume : Refresh(ReadMounts())) {
        if (volume.letter == letter) return volume;
    }
    return std::nullopt;
}

uint32_t LinuxVolumeService::DriveMask() {
    uint32_t mask = 0;
    // 'A' is bit 0, so a volume at 'E' adds 1 << 4 = 16.
    for (const Volume& volume : Refresh(ReadMounts())) mask |= 1u << (volume.letter - 'A');
    return mask;
}

DriveType LinuxVolumeService::TypeOf(char letter) {
    std::optional<Volume> volume = Find(letter);
    return volume ? volume->type : DriveType::NoDrive;
}

bool LinuxVolumeService::HasMedium(char letter) {
    std::optional<Volume> volume = Find(letter);
    return volume && volume->medium;
}

bool LinuxVolumeService::HasDcimFolder(char letter) {
    std::optional<Volume> volume = Find(letter);
    if (!volume || !volume->medium) return false;
    // With an error code passed in, a folder that cannot be examined gives false instead of an
    // exception.
    std::error_code ec;
    return fs::is_directory(fs::path(volume->mountPoint) / "DCIM", ec);
}

bool LinuxVolumeService::HasCardFolder(char letter, const std::string& relative) {
    std::optional<Volume> volume = Find(letter);
    if (!volume || !volume->medium) return false;
    std::error_code ec;
    return fs::is_directory(fs::path(volume->mountPoint) / relative, ec);
}

std::optional<VolumeSpace> LinuxVolumeService::SpaceOf(char letter) {
    std::optional<Volume> volume = Find(letter);
    if (!volume || !volume->medium) return std::nullopt;
    struct statvfs info {};
    if (statvfs(volume->mountPoint.c_str(), &info) != 0) return std::nullopt;
    // Block counts are in units of f_frsize, with f_bsize standing in when that is zero: 1000
    // blocks of 4096 bytes are 4096000 bytes. f_bavail leaves out blocks reserved for privileged
    // users, which f_bfree includes.
    uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    return VolumeSpace{info.f_blocks * unit, info.f_bavail * unit, info.f_bfree * unit};
}

std::string LinuxVolumeService::RootPath(char letter) {
    std::optional<Volume> volume = Find(letter);
    return volume ? WithTrailingSeparator(volume->mountPoint) : std::string();
}

DriveLetterTable LinuxVolumeService::DriveLetters() {
    const std::vector<MountEntry> mounts = ReadMounts();
    // Called only to bring m_letters up to date; using the same mounts for the table keeps the two
    // in agreement.
    Refresh(mounts);
    DriveLetterTable table;
    for (const MountEntry& mount : mounts) table.Add(mount.mountPoint, m_letters.LetterOf(mount.device));
    return table;
}

std::unique_ptr<VolumeHandle> LinuxVolumeService::OpenVolume(char letter) {
    std::optional<Volume> volume = Find(letter);
    // Null is returned for an unknown letter, a drive without a medium or a failed bus connection.
    if (!volume || !volume->medium) return nullptr;
    std::unique_ptr<UDisksClient> client = UDisksClient::Connect(m_config.busAddress);
    if (!client) return nullptr;
    return std::make_unique<UDisksVolumeHandle>(std::move(client), UDisksClient::BlockObjectPath(volume->kernelName));
}

}  // namespace kalvo
