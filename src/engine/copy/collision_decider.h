#pragma once

#include <string>

#include "engine/copy/destination_copy.h"
#include "engine/copy/pair_serials.h"
#include "engine/copy/shot_fates.h"
#include "engine/copy/written_files.h"
#include "engine/model/file_entry.h"
#include "engine/model/file_list.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/pictures/thumbnail_writer.h"
#include "platform/sleeper.h"

namespace kalvo {

// Decides the fate of every copy of a run's files, from the first look at its destination to the claim
// of its name: copy, replace, skip or a serial number, by the collision rule, the pairs of the run
// and the files the run wrote itself. A decision made files ahead is made again where what it rested
// on changed meanwhile: at the claim of a replace, and when a skip's turn comes. Owned by the copy
// loop's thread.
class CollisionDecider {
public:
    // `files` is the run's ordered list, whose pairs share their serial numbers.
    CollisionDecider(const ImportSettings& settings, const FileList& files);

    // The rule's decision for `copy` of `entry` (whose source is `source`) against what stands at the
    // destination now: sets the copy's decision, path, basis and serial counts. `thumb`, for the
    // library's copy, is the thumbnail's path, which the rule may number too; null for other copies.
    CollisionOutcome Decide(const FileEntry& entry, const std::string& source, DestinationCopy& copy,
                            std::string* thumb);

    // For a skip decided ahead: false when it still stands; else decides again and returns true.
    bool DecideSkipAgain(const FileEntry& entry, const std::string& source, DestinationCopy& copy,
                         std::string* thumb);

    // Gives the copy's pending file its name: Copied, Skipped when the rule, deciding again after
    // another program took the name or changed the file to replace, now skips; Failed with `reason`.
    FileResult Claim(const FileEntry& entry, const std::string& source, DestinationCopy& copy, std::string* thumb,
                     std::string& reason);

    // Writes the prepared thumbnail under `thumb` (numbered again by the rule while other programs
    // take its names) with the file time `fileTime`; `stats` counts a numbered name. Never replaces a
    // file this run wrote. `reason` says why it failed, or why the written thumbnail kept no file time.
    ThumbnailResult SaveThumbnail(const PreparedThumbnail& thumbnail, std::string& thumb, int64_t fileTime,
                                  const Sleeper& sleep, ImportStats& stats, std::string& reason);

    // Notes a copy under its final name as this run's own, which no later file replaces.
    void NoteWritten(const std::string& path) { m_written.Add(path); }

    // The fates of the shots that companions follow, which the copier notes as each shot finishes.
    ShotFates& Shots() { return m_shots; }

private:
    CollisionOutcome DecideCompanion(const FileEntry& entry, const std::string& source, DestinationCopy& copy,
                                     const ImportSettings& rules);
    std::optional<SkipReason> ReasonToKeep(const FileEntry& entry, const std::string& source,
                                           const std::string& dest, const ImportSettings& rules) const;
    ClaimResult ClaimOnce(DestinationCopy& copy, std::string& reason);

    const ImportSettings& m_settings;
    PairSerials m_pairs;
    ShotFates m_shots;
    WrittenFiles m_written;
};

}  // namespace kalvo
