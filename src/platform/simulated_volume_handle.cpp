/*
 * Plays the steps of ejecting a volume according to one configured behaviour. Only the dismount
 * touches the disk; the other steps just answer, and none checks that an earlier one was called.
 */
#include "platform/simulated_volume_handle.h"

#include <filesystem>
#include <system_error>

namespace kalvo {

namespace fs = std::filesystem;

SimulatedVolumeHandle::SimulatedVolumeHandle(std::string volumesFolder, char letter, SimulatedEject behaviour)
    : m_volumesFolder(std::move(volumesFolder)), m_letter(letter), m_behaviour(behaviour) {}

bool SimulatedVolumeHandle::Lock() { return m_behaviour != SimulatedEject::Busy; }

bool SimulatedVolumeHandle::Dismount() {
    if (m_behaviour == SimulatedEject::Fail) return false;
    fs::path folder = fs::path(m_volumesFolder) / std::string(1, m_letter);
    std::string aside = std::string(1, m_letter) + ".ejected";
    fs::path target = fs::path(m_volumesFolder) / aside;
    std::error_code ec;
    // With "E.ejected" and "E.ejected-2" taken, the folder becomes "E.ejected-3". A failed
    // existence check counts as a free name, and the rename then decides.
    for (int number = 2; fs::exists(target, ec); ++number) {
        target = fs::path(m_volumesFolder) / (aside + "-" + std::to_string(number));
    }
    fs::rename(folder, target, ec);
    return !ec;
}

bool SimulatedVolumeHandle::AllowRemoval() { return m_behaviour != SimulatedEject::Refuse; }

bool SimulatedVolumeHandle::Eject() { return m_behaviour != SimulatedEject::Refuse; }

bool SimulatedVolumeHandle::Close() { return true; }

}  // namespace kalvo
