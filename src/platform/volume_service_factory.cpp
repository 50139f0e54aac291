/*
 * Picks simulated or real drives by one environment variable, which each maker looks up for
 * itself. With simulated drives the automounter and the camera mounts are null, so callers must
 * check for that.
 */
#include "platform/volume_service_factory.h"

#include <cstdlib>

#include "platform/linux_volume_service.h"
#include "platform/simulated_volume_service.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

const char* SimulatedVolumes() {
    const char* volumes = std::getenv("KALVO_VOLUMES");
    // A variable set to nothing counts as unset, so the real drives are used.
    return volumes != nullptr && *volumes != '\0' ? volumes : nullptr;
}

}  // namespace

std::unique_ptr<VolumeService> MakeVolumeService() {
    if (const char* volumes = SimulatedVolumes()) return std::make_unique<SimulatedVolumeService>(volumes);
    return std::make_unique<LinuxVolumeService>();
}

std::unique_ptr<Automounter> MakeAutomounter() {
    if (SimulatedVolumes() != nullptr) return nullptr;
    return std::make_unique<Automounter>();
}

std::unique_ptr<DesktopCameraMounts> MakeDesktopCameraMounts() {
    if (SimulatedVolumes() != nullptr) return nullptr;
    return std::make_unique<DesktopCameraMounts>(DesktopCameraConfig{UserRuntimeFolder()});
}

}  // namespace kalvo
