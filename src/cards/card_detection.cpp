#include "cards/card_detection.h"

#include <cstdint>

#include "platform/card_folder.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr char kFirstCardLetter = 'D';

// A relative folder ("A/B/") with the platform's separator.
std::string Native(std::string relative) {
    for (char& c : relative) {
        if (c == '/') c = kPathSeparator;
    }
    return relative;
}

// The folders a run imports from on a drive: the whole card, its DCIM folder, or, on a video camera's
// card, which has none, its movie folders; none when the card was pulled meanwhile.
StringList CardItems(VolumeService& volumes, const DriveRecord& drive, CardFolder folder) {
    const std::string root = volumes.RootPath(drive.letter);
    if (root.empty()) return {};
    if (folder == CardFolder::Root) return {root};
    if (drive.hasDcim) return {root + "DCIM" + kPathSeparator};
    StringList items;
    for (const std::string& movies : drive.movieFolders) items.Append(root + Native(movies));
    return items;
}

std::vector<std::string> MovieFoldersOf(VolumeService& volumes, char letter,
                                        const std::vector<std::string>& movieFolders) {
    std::vector<std::string> folders;
    for (const std::string& relative : movieFolders) {
        if (volumes.HasCardFolder(letter, relative)) folders.push_back(relative);
    }
    return folders;
}

}  // namespace

std::vector<DriveRecord> ScanDrives(VolumeService& volumes, const std::vector<std::string>& movieFolders) {
    std::vector<DriveRecord> drives;
    uint32_t mask = volumes.DriveMask();
    for (char letter = kFirstCardLetter; letter <= 'Z'; ++letter) {
        if ((mask & (1u << (letter - 'A'))) == 0) continue;
        if (volumes.TypeOf(letter) != DriveType::Removable) continue;
        DriveRecord record;
        record.letter = letter;
        record.mounted = volumes.HasMedium(letter);
        record.hasDcim = record.mounted && volumes.HasDcimFolder(letter);
        if (record.mounted && !record.hasDcim)
            record.movieFolders = MovieFoldersOf(volumes, letter, movieFolders);
        drives.push_back(record);
    }
    return drives;
}

StringList PollCards(VolumeService& volumes, CardFolder folder,
                     const std::vector<std::string>& movieFolders) {
    StringList cardDirs;
    for (const DriveRecord& drive : ScanDrives(volumes, movieFolders)) {
        if (!drive.mounted || (!drive.hasDcim && drive.movieFolders.empty())) continue;
        // The card can be pulled between the scan and this question; it is then no card.
        for (const std::string& item : CardItems(volumes, drive, folder)) cardDirs.Append(item);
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
