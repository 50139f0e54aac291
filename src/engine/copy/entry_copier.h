#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/copy/backup_copies.h"
#include "engine/copy/collision_decider.h"
#include "engine/copy/copy_job.h"
#include "engine/copy/entry_reports.h"
#include "engine/copy/file_in_flight.h"
#include "engine/copy/picture_work.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"

namespace kalvo {

class HandOffList;
class LedgerCheck;
class RunListener;

// Whether the copy loop goes on after an entry.
enum class LoopStep {
    Handled,  // the entry was handled (copied, skipped or failed)
    Stopped,  // cancel was asked before the entry; it was not touched
};

// Handles the entries of the copy phase in steps. Start, in file order on the worker: its folders and
// the fate of each of its copies (the CollisionDecider's). MakePendingCopy, on the copy stream: the
// copies beside their destinations, with the drive's activity as the bytes move. CheckPendingCopies,
// on a check thread: the copies read back. Then the picture work (PictureWork) on any thread. Finish, in file order on the worker: the names,
// the source, the file time, and every other report of the file (its strip entry and scene picture
// among them), in the order a file handled from start to end in one go would make them. A copy is
// made and checked (and a picture turned) before it takes its name; the source is deleted last, once
// everything its copies need is done and every one of them was verified.
class EntryCopier {
public:
    // `settings` are the run's own; `handOff` is null when the run keeps no hand-off list, `ledger`
    // when it skips nothing imported before.
    EntryCopier(CopyJob& job, const ImportSettings& settings, RunListener& events, ImportStats& stats,
                HandOffList* handOff, LedgerCheck* ledger = nullptr);

    // The file with the fate of each copy decided and, for each copy whose bytes are to be copied, its
    // transfer left unmade.
    std::unique_ptr<FileInFlight> Start(size_t index);
    // Copies a started file beside its library destination. It touches the file and the run's events
    // alone, so that copies are made on a thread of their own while the worker finishes earlier files.
    void MakePendingCopy(FileInFlight& file);
    // Copies the library's pending copy, its work done, beside the file's backup destinations; it
    // touches the file alone, as MakePendingCopy does.
    void MakeBackupCopies(FileInFlight& file) const { m_backups.Make(file); }
    // True when the copies are read back from their disk, by CheckPendingCopies.
    bool ChecksCopies() const;
    // Reads the library's pending copy back against its source (see FileTransfer::Verify); a copy
    // that fails is marked so. Like MakePendingCopy it touches the file and the run's events alone, so
    // that one file's copy is checked while the next one's is made.
    void CheckPendingCopies(FileInFlight& file);
    const PictureWork& Work() const { return m_work; }
    // Stopped when cancel was asked before the file: its pending copies are dropped untouched.
    LoopStep Finish(FileInFlight& file, size_t count);
    // The first destination folder of a finished file whose copy could be read back only from memory
    // (its file system keeps the pages); empty when every check read the disk.
    const std::string& VerifiedFromMemoryIn() const { return m_verified_from_memory; }

private:
    void PrepareFolders(FileInFlight& file);
    void PrepareTransfer(FileInFlight& file, DestinationCopy& copy);
    void Decide(FileInFlight& file, DestinationCopy& copy);
    static std::string* ThumbOf(FileInFlight& file, const DestinationCopy& copy);
    static void UpdateOutcome(FileInFlight& file, const DestinationCopy& copy);
    void DecideSkipsAgain(FileInFlight& file);
    FileResult Settle(FileInFlight& file, int64_t elapsed);
    static void SkipAsImported(FileInFlight& file);
    FileResult PlaceCopies(FileInFlight& file, int64_t elapsed);
    FileResult Place(FileInFlight& file, DestinationCopy& copy);
    void NoteVerifiedFromMemory(const DestinationCopy& copy);
    void MarkFailed(FileInFlight& file);
    void MarkCopied(FileInFlight& file);
    void ProcessPicture(FileInFlight& file);
    void MakeThumbnail(FileInFlight& file);
    void DeleteSource(FileInFlight& file);
    int DriveIndexOf(const FileEntry& entry, const std::string& source);
    bool Cancelled() const;

    CopyJob& m_job;
    const ImportSettings& m_settings;
    ImportStats& m_stats;
    HandOffList* m_hand_off;
    LedgerCheck* m_ledger;
    EntryReports m_reports;
    CollisionDecider m_decider;
    BackupCopies m_backups;
    std::map<std::string, int> m_drive_of_folder;  // drive index (-1: none) of each source folder met
    std::set<std::string> m_cleared_folders;       // destination folders cleared of stale copies
    PictureWork m_work;
    std::string m_verified_from_memory;
};

}  // namespace kalvo
