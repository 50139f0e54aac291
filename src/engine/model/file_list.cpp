/*
 * Keeps a run's entries by value, so a change reaches the list only when the copy taken with Entry
 * is stored back with SetEntry.
 */
#include "engine/model/file_list.h"

#include <algorithm>

#include "engine/model/extension_list.h"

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
    // `before` must be a strict ordering, false for equal entries; std::sort is undefined
    // otherwise.
    std::sort(m_entries.begin(), m_entries.end(), before);
}

}  // namespace kalvo
