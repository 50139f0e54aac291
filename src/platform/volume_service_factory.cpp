/*
 * Chooses the drive source at run time: the environment is read on each call, and an empty
 * KALVO_VOLUMES counts as unset.
 */
#include "platform/volume_service_factory.h"

#include <cstdlib>

#include "platform/linux_volume_service.h"
#include "platform/simulated_volume_service.h"

namespace kalvo {

std::unique_ptr<VolumeService> MakeVolumeService() {
    const char* volumes = std::getenv("KALVO_VOLUMES");
    if (volumes != nullptr && *volumes != '\0') return std::make_unique<SimulatedVolumeService>(volumes);
    return std::make_unique<LinuxVolumeService>();
}

}  // namespace kalvo
