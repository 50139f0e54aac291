#pragma once

#include <string>

#include "platform/volume_service.h"

namespace kalvo {

// Drives made of folders, for tests and demonstrations: every subfolder of the volumes folder named by
// one capital letter is the root of the drive with that letter, set up by its "<letter>.drive" file
// (see SimulatedDrive).
class SimulatedVolumeService : public VolumeService {
public:
    explicit SimulatedVolumeService(std::string volumesFolder);

    uint32_t DriveMask() override;
    DriveType TypeOf(char letter) override;
    bool HasMedium(char letter) override;
    bool HasDcimFolder(char letter) override;
    bool HasCardFolder(char letter, const std::string& relative) override;
    // With a capacity in the drive file, the total and both free counts are that capacity.
    std::optional<VolumeSpace> SpaceOf(char letter) override;
    std::string RootPath(char letter) override;
    DriveLetterTable DriveLetters() override;
    std::unique_ptr<VolumeHandle> OpenVolume(char letter) override;

private:
    bool Exists(char letter) const;
    std::string Folder(char letter) const;

    std::string m_volumesFolder;
};

}  // namespace kalvo
