#pragma once

#include <cstddef>
#include <string>

#include "platform/string_list.h"

namespace kalvo {

// What HandOffList::ReadFromFile found.
enum class HandOffRead {
    Read,        // the list holds the file's paths
    NoList,      // no file, or one that is not a hand-off list (another first line): the list is
                 // unchanged, and the run's own list may take the file's place
    Unreadable,  // a file that could not be read (too large, not a regular file, a read error): it
                 // holds what nobody can tell, so it must be kept as it is
};

// The list of copied files left for the companion viewer in "lumra_exp_<tag>.dat" inside its folder:
// the header line "LUMRAEXPORT_001", then one full path a line, every line ending in CR LF, entries
// of earlier runs first. The file is the only thing the two programs share.
class HandOffList {
public:
    // The largest file read. The viewer takes the entries away as it shows them, but even the imports
    // of a whole library, a million paths of 60 characters, stay below it; a larger file is no list
    // this program wrote, and reading it would only exhaust the memory.
    static constexpr size_t kFileLimit = size_t{64} << 20;

    // `folder` ends in the path separator; the file is named after `tag`.
    HandOffList(std::string folder, const std::string& tag);

    // Replaces the list with the paths in the file. Otherwise the list stays unchanged, and for an
    // unreadable file `reason` says why. A file larger than kFileLimit is not read.
    HandOffRead ReadFromFile(std::string* reason = nullptr);

    void AppendPath(const std::string& path) { m_paths.Append(path); }

    // Writes the header and the list to a temporary file beside the file, flushed, which then takes
    // the file's place in one step: a reader sees the old list or the new one, and a failure leaves the
    // old one as it was. True when the new file is in place; otherwise `reason`, when given, says why.
    bool WriteToFile(std::string* reason = nullptr) const;

    // Deletes the file; true when it was deleted.
    bool DeleteListFile() const;

    const StringList& Paths() const { return m_paths; }

private:
    std::string m_path;
    StringList m_paths;
};

}  // namespace kalvo
