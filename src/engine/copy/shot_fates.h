#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/model/file_entry.h"
#include "engine/model/file_list.h"

namespace kalvo {

// What became of the shots that companions follow (FileEntry::companionOf), as each one is finished:
// the name each of its copies took, and whether its source was deleted. A companion comes right
// behind its shot and waits for it (CopyLoop), so its shot is always finished when it is decided.
// Owned by the copy loop's thread.
class ShotFates {
public:
    // Learns the shots of the run's list and the names their companions planned after them.
    explicit ShotFates(const FileList& files);

    // Notes the final name of a shot's copy in `folder`; does nothing for a file no companion follows.
    void NoteCopied(const std::string& shot, const std::string& folder, const std::string& path);
    void NoteSourceDeleted(const std::string& shot);

    // The path `companion` takes in `folder`: beside its shot's copy there, under the shot's final name
    // with the companion's own ending. None when the shot has no copy there.
    std::optional<std::string> PathOf(const FileEntry& companion, const std::string& folder) const;
    // True when the source of `companion`'s shot was deleted.
    bool ShotSourceDeleted(const FileEntry& companion) const;

private:
    struct Fate {
        std::string plannedName;                    // as the naming pass planned it
        std::map<std::string, std::string> copies;  // final path by destination folder
        bool sourceDeleted = false;
    };
    std::map<std::string, Fate> m_shots;
};

}  // namespace kalvo
