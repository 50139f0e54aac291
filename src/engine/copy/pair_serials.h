#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/copy/copy_plan.h"
#include "engine/copy/decision_basis.h"
#include "engine/model/file_entry.h"
#include "engine/model/file_list.h"
#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"

namespace kalvo {

// Keeps the files of a pair (FileEntry::pairKey) under one serial number in a run. Under the serial
// rule the group takes, when its first file is decided, the first number (or none) under which every
// one of its files finds its name free, or finds its own content there already under the smart copy
// rule, which skips that file; a number free for one file alone would put two shots under one name.
// Each file then takes that number with its own extension. A file whose name was taken after the group
// chose it (by another program) is decided by the rule on its own, skipped when the content test
// finds its copy there, since keeping the pair together never outweighs a file already in the library.
// The other rules give no numbers: a pair shares its name from the naming pass already. Owned by the
// copy loop's thread.
class PairSerials {
public:
    // Learns the groups of the run's ordered file list, with each file's planned destination.
    explicit PairSerials(const FileList& files);

    // ResolveCollision for `entry`, whose source is `source`, with `dest` and `thumb` its planned
    // paths; `basis` notes the files the decision rests on.
    CollisionOutcome Resolve(const FileEntry& entry, const std::string& source, std::string& dest,
                             std::string& thumb, const ImportSettings& settings, ImportStats& stats,
                             DecisionBasis& basis);

private:
    struct Member {
        SourceRef from;  // null: the file system
        std::string source;
        std::string dest;  // as the naming pass planned it; a companion's: its shot's
        // A companion's planned name and its shot's: the companion is numbered with its shot's name.
        std::string companionName;
        std::string shotName;

        std::string PathAt(int number, const ImportSettings& settings) const;
        Source& Origin() const { return from ? *from : *FolderSource::Plain(); }
    };
    // A group's serial number: 0 for the unnumbered name, none when no number is free for the group.
    using Serial = std::optional<int>;

    Serial ChooseSerial(const std::vector<Member>& members, const ImportSettings& settings, DecisionBasis& basis) const;
    bool FitsEveryMember(const std::vector<Member>& members, int number, const ImportSettings& settings,
                         DecisionBasis& basis) const;

    std::map<std::string, std::vector<Member>> m_members;
    std::map<std::string, Serial> m_serials;  // of the groups decided so far
};

// The path `planned` under serial number `number` of the rule of `settings`; `planned` itself for 0.
std::string PathWithSerial(const std::string& planned, int number, const ImportSettings& settings);

}  // namespace kalvo
