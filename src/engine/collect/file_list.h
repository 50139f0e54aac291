#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/collect/file_entry.h"
#include "platform/files.h"
#include "platform/string_list.h"

namespace kalvo {

// Receives the search text of each folder ("<folder>*.*") just before the folder is opened.
using CollectProgress = std::function<void(const std::string& searchText)>;

// The files of a run with the extension list they were matched against. Owned by the front end and
// reused from run to run; every collection starts from an empty list.
class FileList {
public:
    FileList() = default;
    virtual ~FileList() = default;

    // Sets the extension list from the `m_extensions` setting, normalised (NormalizeExtensionList).
    void SetExtensionList(const StringList& extensions);
    // The normalised extension list; ["JPG"] until it is set.
    const StringList& ExtensionList() const { return m_extensions; }

    size_t Count() const { return m_entries.size(); }
    // A copy of entry `index`; an empty entry for an index at or beyond Count().
    FileEntry Entry(size_t index) const;
    // Stores a changed entry back at `index`; an index at or beyond Count() changes nothing.
    void SetEntry(size_t index, const FileEntry& entry);
    const std::vector<FileEntry>& Entries() const { return m_entries; }
    void Append(const FileEntry& entry) { m_entries.push_back(entry); }
    void Clear() { m_entries.clear(); }

    // Puts the entries in the order `before` gives; entries that compare equal keep no defined order.
    void SortEntries(bool (*before)(const FileEntry&, const FileEntry&));

    // Replaces the entries with the matching files below every folder of `folders` (each ending in
    // the separator), folder after folder, until `cancel` is set. An empty item selects nothing.
    // Returns why each folder of the list that could not be opened could not, in list order.
    std::vector<std::string> CollectFromFolderList(const StringList& folders, const CollectProgress& progress,
                                                   const std::atomic<bool>& cancel);

    // Replaces the entries with the dropped items `paths`: every matching file among them and every
    // matching file below every folder among them, in the order of the paths, until `cancel` is set.
    // Empty and unreadable paths are skipped silently.
    void CollectFromPaths(const StringList& paths, const CollectProgress& progress,
                          const std::atomic<bool>& cancel);

private:
    void AddDroppedFile(const std::string& path, const FileStatus& status);

    StringList m_extensions = {"JPG"};
    std::vector<FileEntry> m_entries;
};

}  // namespace kalvo
