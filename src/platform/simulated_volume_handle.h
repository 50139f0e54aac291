#pragma once

#include <string>

#include "platform/simulated_drive.h"
#include "platform/volume_handle.h"

namespace kalvo {

// The eject steps of a simulated drive. A dismount moves the drive's folder aside (to "<letter>.ejected",
// numbered when that name is taken), so that the next poll no longer finds the drive.
class SimulatedVolumeHandle : public VolumeHandle {
public:
    SimulatedVolumeHandle(std::string volumesFolder, char letter, SimulatedEject behaviour);

    bool Lock() override;
    bool Dismount() override;
    bool AllowRemoval() override;
    bool Eject() override;
    bool Close() override;

private:
    std::string m_volumesFolder;
    char m_letter;
    SimulatedEject m_behaviour;
};

}  // namespace kalvo
