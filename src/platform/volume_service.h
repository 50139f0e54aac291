#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/drive_letter_table.h"
#include "platform/volume_handle.h"

namespace kalvo {

// The kind of a drive, as the card layer tells cards from other drives.
enum class DriveType : int32_t {
    NoDrive,    // no drive has this letter
    Removable,  // a card, card reader slot or USB stick
    Fixed,
    CdRom,
    Other,
};

// Byte counts of a mounted volume.
struct VolumeSpace {
    uint64_t totalBytes = 0;
    uint64_t freeBytesForCaller = 0;
    uint64_t freeBytes = 0;
};

// The drives the program sees, named by the letters A to Z, and the steps that take one offline.
// Every call looks at the system afresh; nothing is remembered between calls except which volume holds
// which letter. An instance is meant for one thread at a time.
class VolumeService {
public:
    virtual ~VolumeService() = default;

    // Bit n is set when the drive with letter 'A' + n exists.
    virtual uint32_t DriveMask() = 0;
    virtual DriveType TypeOf(char letter) = 0;
    // The drive's volume can be opened, i.e. a medium is in the drive.
    virtual bool HasMedium(char letter) = 0;
    // The drive has a medium and its root holds a folder (not a file) named DCIM.
    virtual bool HasDcimFolder(char letter) = 0;
    // The drive has a medium and its root holds a folder (not a file) at `relative` ("A/B/", names
    // separated by "/"), as a video camera's card holds its movie folders.
    virtual bool HasCardFolder(char letter, const std::string& relative) = 0;
    // Empty when the query fails, e.g. for a reader without a medium.
    virtual std::optional<VolumeSpace> SpaceOf(char letter) = 0;
    // The drive's root folder ending in the path separator; empty when there is no such drive.
    virtual std::string RootPath(char letter) = 0;
    // Which lettered drive holds a path, as the drives are now.
    virtual DriveLetterTable DriveLetters() = 0;
    // A handle for the eject steps; null when the volume cannot be opened.
    virtual std::unique_ptr<VolumeHandle> OpenVolume(char letter) = 0;
};

}  // namespace kalvo
