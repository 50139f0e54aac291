/*
 * Turns a run's file into the card, path, size and time the ledger matches it by. Of first asks
 * the entry's own origin for a card place, and only without one goes through OriginOf, which
 * caches one file-system lookup per source folder.
 */
#include "engine/ledger/source_origins.h"

#include "platform/system_info.h"

namespace kalvo {

namespace {

// The folder a source was collected from: the card's folder, the dropped folder, or the folder of a
// dropped file.
std::string CollectedFolder(const FileEntry& entry) {
    const std::string root = entry.source ? entry.source->Root() : entry.sourceFolder;
    if (root.empty() || root.back() == kPathSeparator) return root;
    // The source is the dropped file itself, so its root is a file path and the folder holding it
    // is used.
    if (root == entry.SourcePath()) return entry.sourceFolder;
    return root + kPathSeparator;
}

std::string WithoutTrailingSeparator(std::string folder) {
    if (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    return folder;
}

}  // namespace

const FileSystemOrigin& SourceOrigins::OriginOf(const FileEntry& entry) {
    auto known = m_of_folder.find(entry.sourceFolder);
    if (known != m_of_folder.end()) return known->second;
    FileSystemOrigin origin = m_identity.Of(entry.sourceFolder);
    // Without an identity or root, the collected folder stands in for both: /mnt/share/a/x.jpg
    // collected from /mnt/share/ gets card /mnt/share and path a/x.jpg.
    if (origin.identity.empty() || origin.root.empty()) {
        const std::string folder = CollectedFolder(entry);
        origin = {WithoutTrailingSeparator(folder), folder, ""};
    }
    // References into a std::map survive later insertions, so the returned one stays valid.
    return m_of_folder.emplace(entry.sourceFolder, std::move(origin)).first->second;
}

SourceIdentity SourceOrigins::Of(const FileEntry& entry) {
    const std::string path = entry.SourcePath();
    SourceIdentity source;
    if (const std::optional<CardPlace> place = entry.Origin().CardPlaceOf(path)) {
        source.card = place->card;
        source.path = place->path;
    } else {
        const FileSystemOrigin& origin = OriginOf(entry);
        source.card = origin.identity;
        source.path = path.compare(0, origin.root.size(), origin.root) == 0
                          ? origin.folder + path.substr(origin.root.size())
                          : path;
    }
    source.size = static_cast<uint64_t>(entry.size);
    source.time = entry.fileTime;
    return source;
}

}  // namespace kalvo
