#pragma once

#include <string>
#include <vector>

namespace kalvo {

// Which drive letter holds a path, as the volumes stood when the table was made: every mounted folder
// (a mount point, or a simulated drive's folder) with the letter of its volume, '\0' for a volume
// that has none. A path belongs to the deepest folder above it (whole path components only),
// whichever volume that is; it has a letter only when that volume has one. A value: copies are
// answered from on any thread.
class DriveLetterTable {
public:
    // `folder` as the system names it, without links to resolve.
    void Add(std::string folder, char letter);

    // The letter of the volume holding `path` (links resolved, "." and ".." taken out), or '\0'.
    char LetterOf(const std::string& path) const;

    // The mounted folder holding `path`, as it was added; empty when none holds it.
    std::string FolderOf(const std::string& path) const;

    // `path` with its links resolved as far as it exists, lexically normal.
    static std::string NormalPath(const std::string& path);

private:
    struct Entry {
        std::string folder;
        char letter = '\0';
    };
    const Entry* HolderOf(const std::string& path) const;

    std::vector<Entry> m_entries;
};

}  // namespace kalvo
