#include "engine/copy/entry_copier.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/copy/transfer_rules.h"
#include "engine/copy/ledger_check.h"
#include "engine/handoff/hand_off_list.h"
#include "engine/model/card_service.h"
#include "engine/model/run_clock.h"
#include "engine/model/run_listener.h"
#include "engine/pictures/thumbnail_writer.h"
#include "platform/destination_files.h"
#include "platform/files.h"
#include "platform/reason_words.h"
#include "platform/temporary_file.h"

namespace kalvo {
namespace {

bool IsCompanion(const FileEntry& entry) { return !entry.companionOf.empty(); }

// A copy whose bytes are still to be copied beside its destination.
bool Unmade(const DestinationCopy& copy) { return copy.transfer && !copy.failed && copy.transfer->PendingPath().empty(); }

void MakeFromSource(FileOutcome& outcome, DestinationCopy& copy) {
    std::string reason;
    if (copy.transfer->MakePendingCopy(outcome.source, copy.path, reason)) return;
    AddProblem(outcome, FileStep::Copy, reason);
    copy.failed = true;
}

}  // namespace

EntryCopier::EntryCopier(CopyJob& job, const ImportSettings& settings, RunListener& events, ImportStats& stats,
                         HandOffList* handOff, LedgerCheck* ledger)
    : m_job(job),
      m_settings(settings),
      m_stats(stats),
      m_hand_off(handOff),
      m_ledger(ledger),
      m_reports(events, job.texts),
      m_decider(settings, job.files),
      m_backups(settings, job.texts, job.clock),
      m_work(settings, job.turnCommand, PreviewMaker(events.Pictures())) {}

bool EntryCopier::Cancelled() const { return m_job.cancel; }

std::unique_ptr<FileInFlight> EntryCopier::Start(size_t index) {
    auto file = std::make_unique<FileInFlight>();
    file->entry = m_job.files.Entry(index);
    const FileEntry& entry = file->entry;
    FileOutcome& outcome = file->outcome;
    outcome.index = index;
    outcome.source = entry.SourcePath();
    outcome.bytes = entry.size;
    file->copies.emplace_back();
    file->Library().where = {entry.destFolder, entry.newFileName, m_settings.collision_rule, FlushOf(m_settings)};
    if (m_ledger && (file->importedBefore = m_ledger->BeforeCopy(entry))) {
        SkipAsImported(*file);
        return file;
    }
    m_backups.Add(*file);
    PrepareFolders(*file);
    // A backup takes the name its library copy takes, so only the library's copy has a rule to decide.
    DestinationCopy& library = file->Library();
    Decide(*file, library);
    if (library.decision != CollisionOutcome::Skip) PrepareTransfer(*file, library);
    m_backups.Prepare(*file);
    return file;
}

void EntryCopier::Decide(FileInFlight& file, DestinationCopy& copy) {
    m_decider.Decide(file.entry, file.outcome.source, copy, ThumbOf(file, copy));
    UpdateOutcome(file, copy);
}

// Only the library's copy has a thumbnail, which its decision numbers with it.
std::string* EntryCopier::ThumbOf(FileInFlight& file, const DestinationCopy& copy) {
    return &copy == &file.Library() ? &file.thumb : nullptr;
}

// The library's copy is the one the file's reports name.
void EntryCopier::UpdateOutcome(FileInFlight& file, const DestinationCopy& copy) {
    if (&copy != &file.Library()) return;
    file.outcome.dest = copy.path;
    file.outcome.skipReason = copy.keep.value_or(SkipReason::NameTaken);
}

// A copy without a folder is left without a transfer: a bare name would land in the current folder,
// wherever that is, so it fails as it is placed.
void EntryCopier::PrepareTransfer(FileInFlight& file, DestinationCopy& copy) {
    if (copy.where.folder.empty()) return;
    if (!copy.folderProblem.empty()) {
        AddProblem(file.outcome, FileStep::Copy, copy.folderProblem);
        copy.failed = true;
        return;
    }
    file.drive = DriveIndexOf(file.entry, file.outcome.source);
    copy.transfer =
        std::make_unique<FileTransfer>(SourceModeOf(m_settings), SleeperOf(m_job.clock), file.entry.source,
                                       CopyCheckOf(m_settings));
}

// On the copy stream, ahead of the picture work of earlier files: the drive shows the source's bytes
// moving as it happens, not when the file is finished. Only the library's copy reads the card; its
// backups are copied from it once its work is done (MakeBackupCopies).
void EntryCopier::MakePendingCopy(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    m_reports.Activity(file.drive, DriveActivity::kBusy);
    DestinationCopy& library = file.Library();
    if (Unmade(library)) MakeFromSource(outcome, library);
    m_reports.Activity(file.drive, library.failed ? DriveActivity::kFailed : DriveActivity::kIdle);
}

bool EntryCopier::ChecksCopies() const {
    return CopyCheckOf(m_settings) == CopyCheck::Always || SourceModeOf(m_settings) == SourceMode::Delete;
}

// A copy the disk gives back differently fails as its copy would: the drive shows it. The backups are
// made from the library's copy later, and checked as they are made.
void EntryCopier::CheckPendingCopies(FileInFlight& file) {
    DestinationCopy& library = file.Library();
    if (!library.transfer || library.failed || library.transfer->PendingPath().empty() ||
        library.transfer->Verified())
        return;
    std::string reason;
    if (library.transfer->Verify(file.outcome.source, reason)) return;
    AddProblem(file.outcome, FileStep::Verify, reason);
    library.failed = true;
    m_reports.Activity(file.drive, DriveActivity::kFailed);
}

LoopStep EntryCopier::Finish(FileInFlight& file, size_t count) {
    if (Cancelled()) return LoopStep::Stopped;
    const size_t index = file.outcome.index;
    m_reports.Started(index, count);
    if (Cancelled()) return LoopStep::Stopped;

    const int64_t elapsed = m_job.clock.Now() - m_stats.startTime;
    FileOutcome& outcome = file.outcome;
    outcome.result = Settle(file, elapsed);
    for (const DestinationCopy& copy : file.copies) {
        m_stats.serialCount += copy.serials.serialCount;
        m_stats.thumbSerialCount += copy.serials.thumbSerialCount;
        NoteVerifiedFromMemory(copy);
    }
    m_stats.errorCount += ErrorsOf(outcome);
    if (outcome.result == FileResult::Skipped) {
        // Its shot's own report says why neither was imported.
        if (outcome.skipReason != SkipReason::ShotNotImported) ++m_stats.skipCount;
        if (file.importedBefore) ++m_stats.importedBeforeCount;
        m_reports.Skipped(outcome);
    }
    m_reports.Finished(outcome, ProgressOf(m_stats, static_cast<int>(index + 1), static_cast<int>(count),
                                           m_job.clock.Now()));
    return LoopStep::Handled;
}

// A file found imported before as it started was never copied. One found so by the content its copy
// read is not named: its pending copies go with it, and the work done on them.
FileResult EntryCopier::Settle(FileInFlight& file, int64_t elapsed) {
    if (file.importedBefore) return FileResult::Skipped;
    DecideSkipsAgain(file);
    if (file.Library().decision == CollisionOutcome::Skip) return FileResult::Skipped;
    if (m_ledger && (file.importedBefore = m_ledger->AfterCopy(file))) {
        SkipAsImported(file);
        return FileResult::Skipped;
    }
    const FileResult result = PlaceCopies(file, elapsed);
    if (m_ledger && result == FileResult::Copied) m_ledger->Record(file);
    return result;
}

void EntryCopier::SkipAsImported(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    for (DestinationCopy& copy : file.copies) {
        copy.decision = CollisionOutcome::Skip;
        copy.serials = {};
    }
    outcome.dest = file.importedBefore->libraryPath;
    outcome.skipReason = SkipReason::ImportedBefore;
    outcome.importedOn = file.importedBefore->runTime;
    outcome.turn = StepResult::NotDone;
    outcome.problems.clear();
}

// A skip decided files ahead rested on what stood under its names then; another import may have
// replaced or removed that since, and the picture would be missing from the library although the run
// reports it as there. Decided again on what is there now, a copy to be made after all is made here,
// on the worker, as the copy stream and the picture work would have made it.
void EntryCopier::DecideSkipsAgain(FileInFlight& file) {
    bool again = false;
    for (DestinationCopy& copy : file.copies) {
        if (!m_decider.DecideSkipAgain(file.entry, file.outcome.source, copy, ThumbOf(file, copy))) continue;
        UpdateOutcome(file, copy);
        if (copy.decision != CollisionOutcome::Skip) PrepareTransfer(file, copy);
        again = again || Unmade(copy);
    }
    if (!again) return;
    m_backups.Prepare(file);
    MakePendingCopy(file);
    CheckPendingCopies(file);
    if (m_work.Wanted(file)) m_work.Run(file);
    MakeBackupCopies(file);
}

// Said once a run: every later copy there is read from memory as well.
void EntryCopier::NoteVerifiedFromMemory(const DestinationCopy& copy) {
    if (m_verified_from_memory.empty() && copy.transfer && copy.transfer->VerifiedFromMemory())
        m_verified_from_memory = copy.where.folder;
}

FileResult EntryCopier::PlaceCopies(FileInFlight& file, int64_t elapsed) {
    const FileEntry& entry = file.entry;
    FileOutcome& outcome = file.outcome;
    m_reports.Copying(outcome, m_stats, elapsed);
    const FileResult placed = Place(file, file.Library());
    if (placed != FileResult::Copied) {
        if (placed == FileResult::Failed) MarkFailed(file);
        return placed;
    }
    // A file whose backup failed keeps its library copy, with all its work, but counts as failed and
    // keeps its source.
    const bool backedUp = m_backups.Place(file, m_stats);
    if (backedUp) {
        if (file.rotated) ++m_stats.rotatedCount;
        MarkCopied(file);
    }
    // A companion is never a JPEG (its extensions are none), and shows nowhere as a movie.
    if (entry.kind == FileKind::Jpeg) {
        ProcessPicture(file);
    } else if (!IsCompanion(entry)) {
        m_reports.Movie(outcome.dest);
    }
    if (backedUp) DeleteSource(file);
    std::string reason;
    if (!SetFileTimes(outcome.dest, entry.fileTime, reason, SleeperOf(m_job.clock)))
        AddProblem(outcome, FileStep::FileTime, reason);
    if (backedUp) return FileResult::Copied;
    MarkFailed(file);
    return FileResult::Failed;
}

// Gives one copy its name and its write bit. A copy that fails here moved its bytes all the same, and
// the drive showed them stop; its drive then says it failed, as for any failed copy.
FileResult EntryCopier::Place(FileInFlight& file, DestinationCopy& copy) {
    FileOutcome& outcome = file.outcome;
    if (copy.where.folder.empty()) {
        AddProblem(outcome, FileStep::Copy, ReasonText(ReasonWord::NoOutputFolder));
        return FileResult::Failed;
    }
    if (copy.failed) return FileResult::Failed;
    std::string reason;
    const FileResult claimed = m_decider.Claim(file.entry, outcome.source, copy, ThumbOf(file, copy), reason);
    UpdateOutcome(file, copy);
    if (claimed == FileResult::Skipped) return claimed;
    if (claimed == FileResult::Copied) {
        m_decider.NoteWritten(copy.path);
        // The copy stays where it is when it cannot be made writable; the file counts as failed, and
        // its companions go nowhere.
        if (copy.transfer->MakeWritable(copy.path, reason)) {
            m_decider.Shots().NoteCopied(outcome.source, copy.where.folder, copy.path);
            return FileResult::Copied;
        }
        AddProblem(outcome, FileStep::Writable, reason);
    } else {
        AddProblem(outcome, FileStep::Copy, reason);
    }
    m_reports.Activity(file.drive, DriveActivity::kFailed);
    return FileResult::Failed;
}

void EntryCopier::MarkFailed(FileInFlight& file) {
    FileEntry failed = file.entry;
    failed.copied = false;
    m_job.files.SetEntry(file.outcome.index, failed);
    file.outcome.result = FileResult::Failed;
}

// The viewer's list names pictures and movies; a companion counts as part of its shot.
void EntryCopier::MarkCopied(FileInFlight& file) {
    const bool companion = IsCompanion(file.entry);
    if (m_hand_off && !companion) m_hand_off->AppendPath(file.outcome.dest);
    FileEntry copied = file.entry;
    copied.copied = true;
    m_stats.copiedBytes += copied.size;
    m_job.files.SetEntry(file.outcome.index, copied);
    ++(companion ? m_stats.companionCount : m_stats.copiedCount);
}

// The previews were made with the picture's other work, before the copy took its name; a cancel
// asked meanwhile still shows the picture, but writes no thumbnail.
void EntryCopier::ProcessPicture(FileInFlight& file) {
    m_reports.Picture(file.outcome.dest, file.previews, m_work.MakesPreviews(), file.entry.shootingTime);
    if (Cancelled()) return;
    if (m_settings.b_thumb) MakeThumbnail(file);
}

void EntryCopier::MakeThumbnail(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    if (file.entry.thumbFolder.empty()) {
        AddProblem(outcome, FileStep::Thumbnail, ReasonText(ReasonWord::NoThumbnailFolder), &outcome.thumbnail);
        return;
    }
    if (!file.thumbFolderProblem.empty()) {
        AddProblem(outcome, FileStep::Thumbnail, file.thumbFolderProblem, &outcome.thumbnail);
        return;
    }
    std::string reason;
    switch (m_decider.SaveThumbnail(file.thumbnail, file.thumb, file.entry.fileTime, SleeperOf(m_job.clock), m_stats,
                                    reason)) {
        case ThumbnailResult::Written:
            ++m_stats.thumbCount;
            outcome.thumbnail = StepResult::Done;
            outcome.thumb = file.thumb;
            if (!reason.empty()) AddProblem(outcome, FileStep::FileTime, reason);
            return;
        case ThumbnailResult::NotWanted: return;
        case ThumbnailResult::NameTaken:
        case ThumbnailResult::Failed: AddProblem(outcome, FileStep::Thumbnail, reason, &outcome.thumbnail); return;
    }
}

// Deleting works on the source's drive again, so it shows there as the copy did. Every copy must have
// been read back equal to the source first. A companion leaves the card only with its shot: beside a
// shot that stays (protected, or its deletion failed) it stays too.
void EntryCopier::DeleteSource(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    if (!m_settings.b_deleteok) return;
    if (IsCompanion(file.entry) && !m_decider.Shots().ShotSourceDeleted(file.entry)) return;
    const bool verified =
        std::all_of(file.copies.begin(), file.copies.end(), [](const DestinationCopy& c) { return c.Verified(); });
    m_reports.Activity(file.drive, DriveActivity::kBusy);
    std::string reason;
    double after = DriveActivity::kIdle;
    switch (verified ? file.Library().transfer->DeleteSource(outcome.source, reason) : DeleteOutcome::Kept) {
        case DeleteOutcome::Deleted:
            ++m_stats.deletedCount;
            outcome.sourceDeleted = true;
            m_decider.Shots().NoteSourceDeleted(outcome.source);
            break;
        case DeleteOutcome::Failed:
            AddProblem(outcome, FileStep::Delete, reason);
            after = DriveActivity::kFailed;
            break;
        case DeleteOutcome::Kept:
        case DeleteOutcome::Protected: break;
    }
    m_reports.Activity(file.drive, after);
}

// A run killed in the middle of a copy leaves its temporary file behind; the next run into the same
// folder clears such leftovers before it writes there.
void EntryCopier::PrepareFolders(FileInFlight& file) {
    std::vector<std::string> folders;
    for (DestinationCopy& copy : file.copies) {
        if (copy.where.folder.empty() || !copy.folderProblem.empty()) continue;
        CreateFolderPath(copy.where.folder, copy.folderProblem);
        folders.push_back(copy.where.folder);
    }
    const std::string& thumbFolder = file.entry.thumbFolder;
    if (m_settings.b_thumb && !thumbFolder.empty()) {
        CreateFolderPath(thumbFolder, file.thumbFolderProblem);
        folders.push_back(thumbFolder);
    }
    for (const std::string& folder : folders) {
        if (m_cleared_folders.insert(folder).second) RemoveStaleTemporaryFiles(folder);
    }
}

// Asking the card service resolves the path on disk, which costs more than copying a small file; the
// files of one folder all lie on one volume, so each folder is asked about once per run.
int EntryCopier::DriveIndexOf(const FileEntry& entry, const std::string& source) {
    const std::string& sourceFolder = entry.sourceFolder;
    auto known = m_drive_of_folder.find(sourceFolder);
    if (known != m_drive_of_folder.end()) return known->second;
    // An entry made by hand has no source to ask; the card service knows the volumes.
    const char letter =
        entry.source ? entry.source->DriveLetterOf(source) : m_job.cards.DriveLetterOf(source);
    int index = -1;
    if (letter >= 'A' && letter <= 'Z') index = letter - 'A';
    if (letter >= 'a' && letter <= 'z') index = letter - 'a';
    m_drive_of_folder.emplace(sourceFolder, index);
    return index;
}

}  // namespace kalvo
