#pragma once

#include <string>

#include "platform/string_list.h"

namespace kalvo {

// The list of copied files left for the companion viewer in "lumra_exp_<tag>.dat" inside its folder:
// the header line "LUMRAEXPORT_001", then one full path a line, every line ending in CR LF, entries
// of earlier runs first. The file is the only thing the two programs share.
class HandOffList {
public:
    // `folder` ends in the path separator; the file is named after `tag`.
    HandOffList(std::string folder, const std::string& tag);
    virtual ~HandOffList() = default;

    // Replaces the list with the paths in the file. False, the list unchanged, when the file cannot
    // be opened or its first line is not the header.
    bool ReadFromFile();

    void AppendPath(const std::string& path) { m_paths.Append(path); }

    // Writes the header and the list to a temporary file beside the file, flushed, which then takes
    // the file's place in one step: a reader sees the old list or the new one, and a failure leaves the
    // old one as it was. True when the new file is in place; otherwise `reason`, when given, says why.
    bool WriteToFile(std::string* reason = nullptr) const;

    // Deletes the file; true when it was deleted.
    bool DeleteListFile() const;

    const std::string& FilePath() const { return m_path; }
    const StringList& Paths() const { return m_paths; }

private:
    std::string m_path;
    StringList m_paths;
};

}  // namespace kalvo
