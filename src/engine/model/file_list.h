#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/model/file_entry.h"
#include "platform/string_list.h"

namespace kalvo {

// The files of a run with the extension list they were matched against; each run builds its own.
class FileList {
public:
    FileList() = default;

    // Sets the extension list from the `m_extensions` setting, normalised (NormalizeExtensionList).
    void SetExtensionList(const StringList& extensions);
    // The normalised extension list; ["JPG"] until it is set.
    const StringList& ExtensionList() const { return m_extensions; }
    // Whether the files beside a shot that belong to it are collected too, whatever their extension
    // (the `b_companions` setting); off until it is set.
    void SetCollectsCompanions(bool on) { m_companions = on; }
    bool CollectsCompanions() const { return m_companions; }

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

private:
    StringList m_extensions = {"JPG"};
    bool m_companions = false;
    std::vector<FileEntry> m_entries;
};

}  // namespace kalvo
