#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/volume_service.h"

namespace kalvo {

// How a simulated drive answers the eject steps.
enum class SimulatedEject {
    Ok,
    Busy,    // every lock attempt fails, as when another program holds a file open
    Fail,    // the lock succeeds, the dismount fails
    Refuse,  // the dismount succeeds, the removal and eject requests are refused
};

// The settings of a simulated drive, from the optional "<letter>.drive" file beside its folder: lines
// "key=value" with the keys type (removable, fixed, cdrom), medium (present, absent), capacity (total
// bytes) and eject (ok, busy, fail, refuse). Missing keys, unknown values and other lines keep the
// defaults below.
struct SimulatedDrive {
    DriveType type = DriveType::Removable;
    bool medium = true;
    std::optional<uint64_t> capacity;  // without it the folder's own file system is measured
    SimulatedEject eject = SimulatedEject::Ok;
};

// Reads the settings of drive `letter` under the simulated volumes folder.
SimulatedDrive ReadSimulatedDrive(const std::string& volumesFolder, char letter);

}  // namespace kalvo
