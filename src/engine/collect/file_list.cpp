/*
 * Fills and edits the list of files a run works on. Both collecting methods empty the list first,
 * then hand each folder to ScanFolder, which appends its matches to this same object; dropped
 * files are matched and appended here directly. The extension list is read during collection, so
 * it has to be set beforehand, and setting it later does not filter entries already held. Entries
 * go out as copies and a change counts only once it is stored back by index, so a sort between the
 * two would put it on another file.
 */
#include "engine/collect/file_list.h"

#include <algorithm>

#include "engine/collect/extension_list.h"
#include "engine/collect/file_kind.h"
#include "engine/collect/folder_scan.h"
#include "platform/files.h"
#include "platform/system_info.h"

namespace kalvo {

void FileList::SetExtensionList(const StringList& extensions) {
    m_extensions = NormalizeExtensionList(extensions);
}

FileEntry FileList::Entry(size_t index) const {
    return index < m_entries.size() ? m_entries[index] : FileEntry{};
}

void FileList::SetEntry(size_t index, const FileEntry& entry) {
    if (index < m_entries.size()) m_entries[index] = entry;
}

void FileList::SortEntries(bool (*before)(const FileEntry&, const FileEntry&)) {
    std::sort(m_entries.begin(), m_entries.end(), before);
}

std::vector<std::string> FileList::CollectFromFolderList(const StringList& folders,
                                                         const CollectProgress& progress,
                                                         const std::atomic<bool>& cancel) {
    Clear();
    std::vector<std::string> unopened;
    for (const std::string& folder : folders) {
        std::string error;
        // A false result alone is no failure to report: an empty folder item and a cancelled walk
        // also give false but leave the text empty.
        if (!ScanFolder(folder, *this, progress, m_extensions, cancel, &error) && !error.empty())
            unopened.push_back(error);
        if (cancel.load()) break;
    }
    return unopened;
}

void FileList::CollectFromPaths(const StringList& paths, const CollectProgress& progress,
                                const std::atomic<bool>& cancel) {
    Clear();
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        FileStatus status;
        if (!GetFileStatus(path, status)) continue;
        if (status.type == PathType::Folder) {
            // A dropped drive root already ends in the separator; the doubled one is harmless.
            ScanFolder(path + kPathSeparator, *this, progress, m_extensions, cancel);
        } else if (status.type == PathType::File && MatchesExtensionList(path, m_extensions)) {
            AddDroppedFile(path, status);
        } else {
            continue;
        }
        if (cancel.load()) return;
    }
}

void FileList::AddDroppedFile(const std::string& path, const FileStatus& status) {
    size_t slash = path.rfind(kPathSeparator);
    // "/card/a.jpg" splits into "/card/" and "a.jpg", so joining the two gives the path again; a
    // path without a separator gets an empty folder.
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    FileEntry entry;
    entry.sourceFolder = path.substr(0, nameStart);
    entry.sourceName = path.substr(nameStart);
    entry.fileTime = status.writeTime;
    entry.size = static_cast<double>(status.size);
    entry.kind = FileKindOf(entry.sourceName);
    Append(entry);
}

}  // namespace kalvo
