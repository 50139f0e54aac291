/*
 * Answers questions about drives A to Z by looking at folders on disk. Exists is the first gate,
 * HasMedium adds the drive's medium setting, and the folder checks, the space and the opening of a
 * volume pass through both. Only the volumes path is kept between calls, so folders and settings
 * are looked up anew each time.
 */
#include "platform/simulated_volume_service.h"

#include <filesystem>
#include <system_error>

#include "platform/simulated_drive.h"
#include "platform/simulated_volume_handle.h"

namespace kalvo {

namespace fs = std::filesystem;

namespace {

bool IsLetter(char letter) { return letter >= 'A' && letter <= 'Z'; }

}  // namespace

SimulatedVolumeService::SimulatedVolumeService(std::string volumesFolder)
    : m_volumesFolder(std::move(volumesFolder)) {}

std::string SimulatedVolumeService::Folder(char letter) const {
    return m_volumesFolder + "/" + std::string(1, letter);
}

// The letter is checked first, so a lower-case letter or another character never becomes part of a
// path. With the error code, a failed lookup counts as no drive instead of throwing.
bool SimulatedVolumeService::Exists(char letter) const {
    std::error_code ec;
    return IsLetter(letter) && fs::is_directory(Folder(letter), ec);
}

uint32_t SimulatedVolumeService::DriveMask() {
    uint32_t mask = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Bit 0 stands for A: with only the folders A and D the mask is 1 + 8 = 9.
        if (Exists(letter)) mask |= 1u << (letter - 'A');
    }
    return mask;
}

DriveType SimulatedVolumeService::TypeOf(char letter) {
    if (!Exists(letter)) return DriveType::NoDrive;
    return ReadSimulatedDrive(m_volumesFolder, letter).type;
}

bool SimulatedVolumeService::HasMedium(char letter) {
    return Exists(letter) && ReadSimulatedDrive(m_volumesFolder, letter).medium;
}

bool SimulatedVolumeService::HasDcimFolder(char letter) {
    std::error_code ec;
    return HasMedium(letter) && fs::is_directory(Folder(letter) + "/DCIM", ec);
}

bool SimulatedVolumeService::HasCardFolder(char letter, const std::string& relative) {
    std::error_code ec;
    return HasMedium(letter) && fs::is_directory(Folder(letter) + "/" + relative, ec);
}

std::optional<VolumeSpace> SimulatedVolumeService::SpaceOf(char letter) {
    if (!HasMedium(letter)) return std::nullopt;
    SimulatedDrive drive = ReadSimulatedDrive(m_volumesFolder, letter);
    if (drive.capacity) return VolumeSpace{*drive.capacity, *drive.capacity, *drive.capacity};
    std::error_code ec;
    fs::space_info space = fs::space(Folder(letter), ec);
    // A folder that goes away after the medium check ends here, as no answer instead of an
    // exception.
    if (ec) return std::nullopt;
    return VolumeSpace{space.capacity, space.available, space.free};
}

std::string SimulatedVolumeService::RootPath(char letter) {
    return Exists(letter) ? Folder(letter) + "/" : std::string();
}

DriveLetterTable SimulatedVolumeService::DriveLetters() {
    const std::string volumes = DriveLetterTable::NormalPath(m_volumesFolder);
    DriveLetterTable table;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (Exists(letter)) table.Add(volumes + "/" + std::string(1, letter), letter);
    }
    return table;
}

std::unique_ptr<VolumeHandle> SimulatedVolumeService::OpenVolume(char letter) {
    if (!HasMedium(letter)) return nullptr;
    SimulatedDrive drive = ReadSimulatedDrive(m_volumesFolder, letter);
    // The eject behaviour is fixed at opening: a later edit of the drive file reaches only handles
    // opened after it.
    return std::make_unique<SimulatedVolumeHandle>(m_volumesFolder, letter, drive.eject);
}

}  // namespace kalvo
