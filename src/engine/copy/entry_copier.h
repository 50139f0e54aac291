#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/copy/copy_job.h"
#include "engine/copy/copy_plan.h"
#include "engine/copy/file_in_flight.h"
#include "engine/copy/file_transfer.h"
#include "engine/copy/pair_serials.h"
#include "engine/copy/picture_work.h"
#include "engine/copy/written_files.h"
#include "engine/model/file_entry.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_event.h"
#include "engine/model/run_texts.h"

namespace kalvo {

class HandOffList;
class RunListener;

// Whether the copy loop goes on after an entry.
enum class LoopStep {
    Handled,  // the entry was handled (copied, skipped or failed)
    Stopped,  // cancel was asked before the entry; it was not touched
};

// Handles the entries of the copy phase in steps. Start, in file order on the worker: its folders and
// its collision. MakePendingCopy, on the copy stream: the copy beside its destination and its check,
// with the drive's activity as the bytes move. Then the picture work (PictureWork) on any thread.
// Finish, in file order on the worker: the name, the source, the file time, and every other report of
// the file (its strip entry and scene picture among them), in the order a file handled from start to
// end in one go would make them. The copy is made and checked (and a picture turned) before it takes
// its name; its source is deleted last, once everything the copy needs is done.
class EntryCopier {
public:
    // `settings` are the run's own; `handOff` is null when the run keeps no hand-off list.
    EntryCopier(CopyJob& job, const ImportSettings& settings, RunListener& events, ImportStats& stats,
                HandOffList* handOff);

    // The file's transfer is left unmade when its bytes are to be copied, else null.
    std::unique_ptr<FileInFlight> Start(size_t index);
    // Copies a started file beside its destination and checks the copy. It touches the file and the
    // run's events alone, so that copies are made on a thread of their own while the worker finishes
    // earlier files.
    void MakePendingCopy(FileInFlight& file);
    const PictureWork& Work() const { return m_work; }
    // Stopped when cancel was asked before the file: its pending copy is dropped untouched.
    LoopStep Finish(FileInFlight& file, size_t count);

private:
    void PrepareFolders(FileInFlight& file);
    void PrepareTransfer(FileInFlight& file);
    CollisionOutcome Resolve(FileInFlight& file);
    void DecideSkipAgain(FileInFlight& file);
    // Why the file at `dest` stays although the rule chose to replace it with a copy of `source`;
    // none when it may be replaced.
    std::optional<SkipReason> ReasonToKeep(const std::string& source, const std::string& dest) const;
    void ReportSkip(const FileOutcome& outcome);
    FileResult PlaceCopy(FileInFlight& file, int64_t elapsed);
    FileResult ClaimName(FileInFlight& file);
    ClaimResult ClaimOnce(FileInFlight& file, std::string& reason);
    void MarkFailed(FileInFlight& file);
    void MarkPlacingFailed(FileInFlight& file);
    void MarkCopied(FileInFlight& file);
    void ProcessPicture(FileInFlight& file);
    void ShowPicture(FileInFlight& file);
    void AddEntry(StripEntryKind kind, const std::string& dest, Image preview = Image(), PixelSize picture = {});
    void MakeThumbnail(FileInFlight& file);
    void DeleteSource(FileInFlight& file);
    void ReportActivity(int drive, double activity);
    void AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult = nullptr);
    int DriveIndexOf(const FileEntry& entry, const std::string& source);
    bool Cancelled() const;

    CopyJob& m_job;
    const ImportSettings& m_settings;
    RunListener& m_events;
    ImportStats& m_stats;
    HandOffList* m_hand_off;
    RunTexts m_texts;
    WrittenFiles m_written;
    std::map<std::string, int> m_drive_of_folder;  // drive index (-1: none) of each source folder met
    std::set<std::string> m_cleared_folders;       // destination folders cleared of stale copies
    PairSerials m_pairs;
    PictureWork m_work;
};

}  // namespace kalvo
