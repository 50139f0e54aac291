#include "engine/collect/file_collection.h"

#include "engine/collect/folder_scan.h"
#include "engine/model/extension_list.h"
#include "engine/model/file_kind.h"
#include "platform/files.h"
#include "platform/folder_source.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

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
    for (const SourceRef& source : paths) {
        const std::string& path = source->Root();
        if (path.empty()) continue;
        FileStatus status;
        if (!source->Status(path, status)) continue;
        if (status.type == PathType::Folder) {
            // A dropped drive root already ends in the separator; the doubled one is harmless.
            ScanFolder(source, path + kPathSeparator, list, progress, list.ExtensionList(), cancel);
        } else if (status.type == PathType::File && MatchesExtensionList(path, list.ExtensionList())) {
            AddDroppedFile(list, source, status);
        } else {
            continue;
        }
        if (cancel.load()) return;
    }
}

}  // namespace kalvo
