#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/files.h"

namespace kalvo {

// The files one run has written (copies and thumbnails), known by identity rather than by spelling.
// A run never replaces one of them: the earlier copy may be the only one left once its source is
// deleted, and a thumbnail must never take the place of its own picture.
class WrittenFiles {
public:
    void Add(const std::string& path);
    // True when `path` names one of the files written so far.
    bool Holds(const std::string& path) const;

private:
    std::set<std::pair<uint64_t, uint64_t>> m_ids;
    // The paths written, by device and by name in upper case: on a drive that folds case another
    // spelling of a written file has an identity of its own, and only SameFile tells them apart.
    std::multimap<std::pair<uint64_t, std::string>, std::string> m_paths;
};

}  // namespace kalvo
