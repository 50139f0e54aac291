#include "cards/card_detection.h"

#include <cstdint>

#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr char kFirstCardLetter = 'D';

std::string CardItem(VolumeService& volumes, char letter, CardFolder folder) {
    std::string root = volumes.RootPath(letter);
    if (root.empty() || folder == CardFolder::Root) return root;
    return root + "DCIM" + kPathSeparator;
}

}  // namespace

std::vector<DriveRecord> ScanDrives(VolumeService& volumes) {
    std::vector<DriveRecord> drives;
    uint32_t mask = volumes.DriveMask();
    for (char letter = kFirstCardLetter; letter <= 'Z'; ++letter) {
        if ((mask & (1u << (letter - 'A'))) == 0) continue;
        if (volumes.TypeOf(letter) != DriveType::Removable) continue;
        DriveRecord record;
        record.letter = letter;
        record.mounted = volumes.HasMedium(letter);
        record.hasDcim = record.mounted && volumes.HasDcimFolder(letter);
        drives.push_back(record);
    }
    return drives;
}

StringList PollCards(VolumeService& volumes, CardFolder folder) {
    StringList cardDirs;
    for (const DriveRecord& drive : ScanDrives(volumes)) {
        if (!drive.mounted || !drive.hasDcim) continue;
        std::string item = CardItem(volumes, drive.letter, folder);
        // The card can be pulled between the scan and this question; it is then no card.
        if (item.empty()) continue;
        cardDirs.Append(item);
    }
    return cardDirs;
}

std::string CapacityLabel(VolumeService& volumes, char letter) {
    std::optional<VolumeSpace> space = volumes.SpaceOf(letter);
    return CapacityLabel(space ? std::optional<uint64_t>(space->totalBytes) : std::nullopt);
}

std::string CapacityLabel(std::optional<uint64_t> totalBytes) {
    if (!totalBytes) return "N/A";
    auto megabytes = static_cast<int64_t>(static_cast<double>(*totalBytes) / 1000.0 / 1000.0 + 0.5);
    if (megabytes < 950) return std::to_string(megabytes);
    auto gigabytes = static_cast<int64_t>(static_cast<double>(megabytes) / 1000.0 + 0.5);
    return std::to_string(gigabytes) + "G";
}

}  // namespace kalvo
