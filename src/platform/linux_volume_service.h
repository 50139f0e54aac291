#pragma once

#include <string>
#include <vector>

#include "platform/block_device_probe.h"
#include "platform/drive_letter_map.h"
#include "platform/mount_entry.h"
#include "platform/volume_service.h"

namespace kalvo {

// Where the Linux volume service looks; tests point it at recorded samples and a private bus.
struct LinuxVolumeConfig {
    std::string mountInfoPath = "/proc/self/mountinfo";
    std::string sysfsRoot = "/sys";
    std::string busAddress;  // empty: the system bus
};

// The mounted removable volumes as lettered drives. A volume counts when it is mounted as a whole (not a
// bind mount of one of its folders) and its disk is removable, on USB or an SD/MMC card; optical
// drives are of the CD-ROM type, all others removable. Fixed disks get no letter.
class LinuxVolumeService : public VolumeService {
public:
    explicit LinuxVolumeService(LinuxVolumeConfig config = {});

    uint32_t DriveMask() override;
    DriveType TypeOf(char letter) override;
    bool HasMedium(char letter) override;
    bool HasDcimFolder(char letter) override;
    bool HasCardFolder(char letter, const std::string& relative) override;
    std::optional<VolumeSpace> SpaceOf(char letter) override;
    std::string RootPath(char letter) override;
    // Every mount point, bind mounts and other file systems too: a path below a mount point of a
    // fixed disk that is itself below a card's is no path on the card.
    DriveLetterTable DriveLetters() override;
    std::unique_ptr<VolumeHandle> OpenVolume(char letter) override;

private:
    struct Volume {
        char letter = '\0';
        std::string mountPoint;
        std::string kernelName;
        DriveType type = DriveType::Removable;
        bool medium = false;
    };

    // Reads the mount table afresh and updates the letters.
    std::vector<MountEntry> ReadMounts();
    std::vector<Volume> Refresh(const std::vector<MountEntry>& mounts);
    std::optional<Volume> Find(char letter);

    LinuxVolumeConfig m_config;
    BlockDeviceProbe m_probe;
    DriveLetterMap m_letters;
};

}  // namespace kalvo
