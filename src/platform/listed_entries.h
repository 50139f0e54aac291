#pragma once

#include <utility>
#include <vector>

#include "platform/source.h"

namespace kalvo {

// A folder's entries listed beforehand, handed out one after the other: the listing of a source that
// is no file system (a camera), whose folder comes whole from one question.
class ListedEntries : public SourceListing {
public:
    explicit ListedEntries(std::vector<DirectoryEntry> entries) : m_entries(std::move(entries)) {}
    bool Next(DirectoryEntry& entry) override {
        if (m_next == m_entries.size()) return false;
        entry = m_entries[m_next++];
        return true;
    }

private:
    std::vector<DirectoryEntry> m_entries;
    size_t m_next = 0;
};

}  // namespace kalvo
