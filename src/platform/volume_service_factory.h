#pragma once

#include <memory>

#include "platform/automounter.h"
#include "platform/desktop_camera_mounts.h"
#include "platform/volume_service.h"

namespace kalvo {

// The simulated drives when the environment variable KALVO_VOLUMES names a folder, else the system's
// removable volumes. A program keeps the one instance it made, since drive letters live in it.
std::unique_ptr<VolumeService> MakeVolumeService();

// What mounts the cards nobody mounted, for the system's volumes; null for the simulated drives.
std::unique_ptr<Automounter> MakeAutomounter();
// The desktop's camera mounts of this session; null with KALVO_VOLUMES, whose simulated world has
// no desktop.
std::unique_ptr<DesktopCameraMounts> MakeDesktopCameraMounts();

}  // namespace kalvo
