#pragma once

#include <memory>

#include "platform/automounter.h"
#include "platform/volume_service.h"

namespace kalvo {

// The simulated drives when the environment variable KALVO_VOLUMES names a folder, else the system's
// removable volumes. A program keeps the one instance it made, since drive letters live in it.
std::unique_ptr<VolumeService> MakeVolumeService();

// What mounts the cards nobody mounted, for the system's volumes; null for the simulated drives.
std::unique_ptr<Automounter> MakeAutomounter();

}  // namespace kalvo
