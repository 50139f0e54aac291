#pragma once

#include <string>
#include <vector>

#include "cards/drive_record.h"
#include "platform/volume_service.h"

namespace kalvo {

// Which folder of a card a run imports from (the m_CHECK_OTHERTHANDCIM setting).
enum class CardFolder {
    Dcim,  // the card's DCIM folder
    Root,  // the whole card; the card still needs a DCIM folder to be found
};

// The removable drives D to Z in letter order; A, B and C are never looked at.
std::vector<DriveRecord> ScanDrives(VolumeService& volumes);

// Sets `cardDirs` to the card list: the folders of the drives that have a medium and a DCIM folder,
// in letter order, each ending in the path separator, joined with ","; empty without a card.
void PollCards(VolumeService& volumes, CardFolder folder, std::string& cardDirs);

// The size shown under a drive: whole megabytes (10^6 bytes, rounded) below 950, else whole gigabytes
// (M / 1000, rounded) followed by "G"; "N/A" when the size cannot be asked.
std::string CapacityLabel(VolumeService& volumes, char letter);

}  // namespace kalvo
