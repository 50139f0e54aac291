#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/drive_record.h"
#include "platform/card_folder.h"
#include "platform/string_list.h"
#include "platform/volume_service.h"

namespace kalvo {

// The removable drives D to Z in letter order; A, B and C are never looked at. A drive without DCIM
// is looked at for `movieFolders` (of kAvchdStreamFolder, kClipFolder) alone, none by default.
std::vector<DriveRecord> ScanDrives(VolumeService& volumes,
                                    const std::vector<std::string>& movieFolders = {});

// The card list: the folders of the drives that have a medium and a DCIM folder, or, as a video
// camera's card, no DCIM folder but some of `movieFolders` (the video camera's movie folders asked
// for), in letter order, each ending in the path separator; empty without a card. A video camera's
// card gives its movie folders where another gives DCIM, and its root as well.
StringList PollCards(VolumeService& volumes, CardFolder folder,
                     const std::vector<std::string>& movieFolders = {});

// The size shown under a drive: whole megabytes (10^6 bytes, rounded) below 950, else whole gigabytes
// (M / 1000, rounded) followed by "G"; "N/A" when the size cannot be asked.
std::string CapacityLabel(VolumeService& volumes, char letter);
// The same for a size of `totalBytes`, "N/A" for none.
std::string CapacityLabel(std::optional<uint64_t> totalBytes);

}  // namespace kalvo
