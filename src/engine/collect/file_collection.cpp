/*
 * Fills a file list from folders or from dropped items. The overloads that take path strings turn
 * each path into a source and hand over to those that take sources, which clear the list and then
 * append to it path by path. Folders go through `ScanFolder`, while a dropped file is added
 * directly and its index kept. Companions of dropped files come in a second pass, once every path
 * has been handled, so they stand at the end of the list. Cancelling leaves the entries gathered
 * so far in place.
 */
#include "engine/collect/file_collection.h"

#include <algorithm>
#include <map>

#include "engine/collect/folder_scan.h"
#include "engine/model/companion_names.h"
#include "engine/model/extension_list.h"
#include "engine/model/file_kind.h"
#include "platform/files.h"
#include "platform/folder_source.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// Splits the path after its last separator, so the folder part keeps it: with '/' as separator,
// "/a/b/X.JPG" gives "/a/b/" and "X.JPG". A path without a separator gives an empty folder and the
// whole path as the name.
void AddDroppedFile(FileList& list, const SourceRef& source, const FileStatus& status) {
    const std::string& path = source->Root();
    size_t slash = path.rfind(kPathSeparator);
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    FileEntry entry;
    entry.source = source;
    entry.sourceFolder = path.substr(0, nameStart);
    entry.sourceName = path.substr(nameStart);
    entry.fileTime = status.writeTime;
    entry.size = static_cast<double>(status.size);
    entry.kind = FileKindOf(entry.sourceName);
    list.Append(entry);
}

// The folder's companions of the dropped files `dropped` (their names), which is listed once for them
// all; a dropped companion is there already.
void AddDroppedCompanions(FileList& list, const SourceRef& source, const std::string& folder,
                          const std::vector<std::string>& dropped) {
    const std::unique_ptr<SourceListing> listing = source->List(folder, nullptr);
    // A folder that cannot be listed adds no companions and reports nothing; the dropped files
    // themselves stay in the list.
    if (!listing) return;
    const auto isDropped = [&dropped](const std::string& name) {
        return std::find(dropped.begin(), dropped.end(), name) != dropped.end();
    };
    DirectoryEntry item;
    while (listing->Next(item)) {
        if (item.type != DirectoryEntry::Type::File || isDropped(item.name) || !IsCompanionName(folder, item.name)) continue;
        // One matching dropped file is enough, and each listed item is appended at most once, even
        // when it belongs to several of them.
        if (std::none_of(dropped.begin(), dropped.end(),
                         [&](const std::string& shot) { return BelongsTo(folder, item.name, shot); }))
            continue;
        list.Append(EntryFor(source, folder, item));
    }
}

// Files dropped one by one (the entries `files`) bring the companions beside them, as those of a
// dropped folder come with it.
void AddCompanionsOfDroppedFiles(FileList& list, const std::vector<size_t>& files) {
    // Grouped by folder text, so companions follow in the map's key order, not in the order of
    // dropping. The first dropped file of a folder lends its source to all companions found there.
    std::map<std::string, std::pair<SourceRef, std::vector<std::string>>> folders;
    for (size_t i : files) {
        const FileEntry& entry = list.Entries()[i];
        auto& [source, names] = folders[entry.sourceFolder];
        if (!source) source = entry.source;
        names.push_back(entry.sourceName);
    }
    // Appending starts only after the grouping loop, because growing the list could invalidate the
    // `entry` reference used there.
    for (const auto& [folder, dropped] : folders) AddDroppedCompanions(list, dropped.first, folder, dropped.second);
}

// Without a card service, the folders are on no drive.
SourceRef PlainFolder(const std::string& path) {
    return std::make_shared<FolderSource>(path);
}

}  // namespace

std::vector<SourceRef> SourcesOf(const StringList& paths, const SourceMaker& make) {
    std::vector<SourceRef> sources;
    sources.reserve(paths.Count());
    for (const std::string& path : paths) sources.push_back(make(path));
    return sources;
}

std::vector<std::string> CollectFromFolderList(FileList& list, const StringList& folders, const CollectProgress& progress,
                                               const std::atomic<bool>& cancel) {
    return CollectFromFolderList(list, SourcesOf(folders, PlainFolder), progress, cancel);
}

void CollectFromPaths(FileList& list, const StringList& paths, const CollectProgress& progress,
                      const std::atomic<bool>& cancel) {
    CollectFromPaths(list, SourcesOf(paths, PlainFolder), progress, cancel);
}

std::vector<std::string> CollectFromFolderList(FileList& list, const std::vector<SourceRef>& folders,
                                               const CollectProgress& progress,
                                               const std::atomic<bool>& cancel) {
    list.Clear();
    std::vector<std::string> unopened;
    for (const SourceRef& folder : folders) {
        std::string error;
        // A scan that fails without an error text adds nothing to the result.
        if (!ScanFolder(folder, folder->Root(), list, progress, list.ExtensionList(), cancel, &error) &&
            !error.empty())
            unopened.push_back(error);
        if (cancel.load()) break;
    }
    return unopened;
}

void CollectFromPaths(FileList& list, const std::vector<SourceRef>& paths, const CollectProgress& progress,
                      const std::atomic<bool>& cancel) {
    list.Clear();
    std::vector<size_t> files;
    for (const SourceRef& source : paths) {
        const std::string& path = source->Root();
        if (path.empty()) continue;
        FileStatus status;
        if (!source->Status(path, status)) continue;
        if (status.type == PathType::Folder) {
            // A dropped drive root already ends in the separator; the doubled one is harmless.
            ScanFolder(source, path + kPathSeparator, list, progress, list.ExtensionList(), cancel);
        } else if (status.type == PathType::File && MatchesExtensionList(path, list.ExtensionList())) {
            // Taken before the append, the count is the index the new entry will get.
            files.push_back(list.Count());
            AddDroppedFile(list, source, status);
        } else {
            continue;
        }
        // Returning here also skips the companion pass, so a cancelled collection can hold dropped
        // files without their companions.
        if (cancel.load()) return;
    }
    if (list.CollectsCompanions()) AddCompanionsOfDroppedFiles(list, files);
}

}  // namespace kalvo
