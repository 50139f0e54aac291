#include "engine/collect/folder_scan.h"

#include "engine/model/companion_names.h"
#include "engine/model/extension_list.h"
#include "engine/model/file_kind.h"
#include "platform/folder_source.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// Cameras keep reduced copies of their pictures in PREVIEW folders; importing them would double
// every picture.
constexpr const char* kPreviewFolder = "PREVIEW";

}  // namespace

FileEntry EntryFor(const SourceRef& source, const std::string& folder, const DirectoryEntry& file) {
    FileEntry entry;
    entry.source = source;
    entry.sourceFolder = folder;
    entry.sourceName = file.name;
    entry.fileTime = file.writeTime;
    entry.size = static_cast<double>(file.size);
    entry.kind = FileKindOf(file.name);
    return entry;
}

bool ScanFolder(const std::string& folder, FileList& list, const CollectProgress& progress,
                const StringList& extensions, const std::atomic<bool>& cancel, std::string* error) {
    return ScanFolder(FolderSource::Plain(), folder, list, progress, extensions, cancel, error);
}

bool ScanFolder(const SourceRef& source, const std::string& folder, FileList& list,
                const CollectProgress& progress, const StringList& extensions,
                const std::atomic<bool>& cancel, std::string* error) {
    // An empty item of a folder list names no folder. With the separator added it would be the root,
    // and the walk would import every picture on the system.
    if (folder.empty()) return false;
    // The entries' folder must end in the separator so that folder + name is their path.
    std::string base = folder;
    if (base.back() != kPathSeparator) base += kPathSeparator;
    if (progress) progress(base + "*.*");
    const std::unique_ptr<SourceListing> listing = source->List(base, error);
    if (!listing) return false;
    const bool companions = list.CollectsCompanions();
    DirectoryEntry item;
    while (listing->Next(item)) {
        if (cancel.load()) return false;
        if (item.name == "." || item.name == "..") continue;
        if (item.type == DirectoryEntry::Type::Folder) {
            if (item.name != kPreviewFolder)
                ScanFolder(source, base + item.name + kPathSeparator, list, progress, extensions, cancel);
            continue;
        }
        // A companion is kept for now whatever its extension; the naming pass drops it without a shot.
        if (item.type == DirectoryEntry::Type::File &&
            (MatchesExtensionList(item.name, extensions) || (companions && IsCompanionName(base, item.name))))
            list.Append(EntryFor(source, base, item));
    }
    return true;
}

}  // namespace kalvo
