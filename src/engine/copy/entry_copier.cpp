#include "engine/copy/entry_copier.h"

#include <chrono>
#include <utility>

#include "engine/handoff/hand_off_list.h"
#include "engine/model/card_service.h"
#include "engine/model/run_clock.h"
#include "engine/model/run_listener.h"
#include "engine/pictures/thumbnail_writer.h"
#include "platform/destination_files.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/temporary_file.h"
#include "platform/reason_words.h"

namespace kalvo {
namespace {

// How often a name is claimed again after another program took it between the collision rule and
// the claim; only a storm of concurrent imports gets that far.
constexpr int kClaimAttempts = 20;

SourceMode SourceModeOf(const ImportSettings& settings) {
    return settings.b_deleteok ? SourceMode::Delete : SourceMode::Keep;
}

Sleeper SleeperOf(RunClock& clock) {
    return [&clock](std::chrono::milliseconds duration) { clock.Sleep(duration); };
}

}  // namespace

EntryCopier::EntryCopier(CopyJob& job, const ImportSettings& settings, RunListener& events, ImportStats& stats,
                         HandOffList* handOff)
    : m_job(job),
      m_settings(settings),
      m_events(events),
      m_stats(stats),
      m_hand_off(handOff),
      m_texts(job.texts),
      m_pairs(job.files),
      m_work(settings, job.turnCommand, PreviewMaker(events.Pictures(), settings.m_bilinear)) {}

bool EntryCopier::Cancelled() const { return m_job.cancel; }

std::unique_ptr<FileInFlight> EntryCopier::Start(size_t index) {
    auto file = std::make_unique<FileInFlight>();
    file->entry = m_job.files.Entry(index);
    const FileEntry& entry = file->entry;
    PrepareFolders(*file);
    FileOutcome& outcome = file->outcome;
    outcome.index = index;
    outcome.source = entry.SourcePath();
    outcome.bytes = entry.size;
    file->decision = Resolve(*file);
    if (file->decision != CollisionOutcome::Skip) PrepareTransfer(*file);
    return file;
}

// A bare name would land in the current folder, wherever that is: PlaceCopy fails such a file.
void EntryCopier::PrepareTransfer(FileInFlight& file) {
    const FileEntry& entry = file.entry;
    if (entry.destFolder.empty()) return;
    if (!file.destFolderProblem.empty()) {
        kalvo::AddProblem(file.outcome, FileStep::Copy, file.destFolderProblem);
        file.copyFailed = true;
        return;
    }
    file.drive = DriveIndexOf(entry, file.outcome.source);
    file.transfer =
        std::make_unique<FileTransfer>(SourceModeOf(m_settings), SleeperOf(m_job.clock), entry.source);
}

// On the copy stream, ahead of the picture work of earlier files: the drive shows the source's bytes
// moving as it happens, not when the file is finished.
void EntryCopier::MakePendingCopy(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    ReportActivity(file.drive, DriveActivity::kBusy);
    std::string reason;
    if (!file.transfer->MakePendingCopy(outcome.source, outcome.dest, reason)) {
        kalvo::AddProblem(outcome, FileStep::Copy, reason);
        file.copyFailed = true;
    } else if (!file.transfer->Verify(outcome.source, reason)) {
        kalvo::AddProblem(outcome, FileStep::Verify, reason);
        file.copyFailed = true;
    }
    ReportActivity(file.drive, file.copyFailed ? DriveActivity::kFailed : DriveActivity::kIdle);
}

void EntryCopier::ReportActivity(int drive, double activity) { m_events.Receive(DriveActivity{drive, activity}); }

void EntryCopier::AddEntry(StripEntryKind kind, const std::string& dest, Image preview, PixelSize picture) {
    m_events.Receive(StripEntry{kind, dest, std::move(preview), picture});
}

LoopStep EntryCopier::Finish(FileInFlight& file, size_t count) {
    if (Cancelled()) return LoopStep::Stopped;
    const size_t index = file.outcome.index;
    m_events.Receive(FileStarted{static_cast<int>(index), static_cast<int>(count)});
    if (Cancelled()) return LoopStep::Stopped;

    const int64_t elapsed = m_job.clock.Now() - m_stats.startTime;
    FileOutcome& outcome = file.outcome;
    if (file.decision == CollisionOutcome::Skip && !file.basis.Holds()) DecideSkipAgain(file);
    outcome.result = file.decision == CollisionOutcome::Skip ? FileResult::Skipped : PlaceCopy(file, elapsed);
    m_stats.serialCount += file.serials.serialCount;
    m_stats.thumbSerialCount += file.serials.thumbSerialCount;
    if (outcome.result == FileResult::Skipped) ReportSkip(outcome);
    const int handled = static_cast<int>(index + 1);
    m_events.Receive(
        FileFinished{outcome, ProgressOf(m_stats, handled, static_cast<int>(count), m_job.clock.Now())});
    return LoopStep::Handled;
}

void EntryCopier::ReportSkip(const FileOutcome& outcome) {
    ++m_stats.skipCount;
    AddEntry(StripEntryKind::Skip, outcome.dest);
    m_events.Receive(StatusText{m_texts.Skipped(outcome.source, outcome.dest), {outcome.source, outcome.dest}});
}

// A run killed in the middle of a copy leaves its temporary file behind; the next run into the same
// folder clears such leftovers before it writes there.
void EntryCopier::PrepareFolders(FileInFlight& file) {
    const FileEntry& entry = file.entry;
    if (!entry.destFolder.empty()) CreateFolderPath(entry.destFolder, file.destFolderProblem);
    const bool thumbnails = m_settings.b_thumb;
    if (thumbnails && !entry.thumbFolder.empty())
        CreateFolderPath(entry.thumbFolder, file.thumbFolderProblem);
    for (const std::string& folder : {entry.destFolder, thumbnails ? entry.thumbFolder : std::string()}) {
        if (folder.empty() || !m_cleared_folders.insert(folder).second) continue;
        RemoveStaleTemporaryFiles(folder);
    }
}

// The serial numbers the rule gives are the file's own until it is finished, so that deciding again
// (after another program took the name) counts them once.
CollisionOutcome EntryCopier::Resolve(FileInFlight& file) {
    const FileEntry& entry = file.entry;
    FileOutcome& outcome = file.outcome;
    file.serials = ImportStats{};
    file.basis.Clear();
    outcome.skipReason = SkipReason::NameTaken;
    outcome.dest = entry.DestPath();
    file.thumb = entry.ThumbPath();
    // A file without a destination folder fails in PlaceCopy, whatever the rule would say of its bare name.
    if (entry.destFolder.empty()) return CollisionOutcome::Copy;
    const CollisionOutcome decision =
        m_pairs.Resolve(entry, outcome.source, outcome.dest, file.thumb, m_settings, file.serials, file.basis);
    if (decision != CollisionOutcome::Replace) return decision;
    const std::optional<SkipReason> keep = ReasonToKeep(outcome.source, outcome.dest);
    if (!keep) return decision;
    outcome.skipReason = *keep;
    return CollisionOutcome::Skip;
}

// A skip decided files ahead rested on what stood under its names then; another import may have
// replaced or removed that since, and the picture would be missing from the library although the run
// reports it as there. Decided again on what is there now, a file to be copied after all is copied
// here, on the worker, as the copy stream and the picture work would have done it.
void EntryCopier::DecideSkipAgain(FileInFlight& file) {
    file.decision = Resolve(file);
    if (file.decision == CollisionOutcome::Skip) return;
    PrepareTransfer(file);
    if (!file.transfer) return;
    MakePendingCopy(file);
    if (m_work.Wanted(file)) m_work.Run(file);
}

// Under the overwrite rule two pictures of one second share a name; replacing the first one's copy
// would lose it, for good once its source is deleted. A run that deletes its sources cannot tell
// either whether a file it did not write (another import's copy, made at the same time from the same
// card, or an earlier import's) still has its picture anywhere else, so it replaces only a file that
// holds the same bytes as its own source: the picture whose copy stays on the card is reported.
std::optional<SkipReason> EntryCopier::ReasonToKeep(const std::string& source, const std::string& dest) const {
    if (m_written.Holds(dest)) return SkipReason::HoldsThisRunsCopy;
    if (!m_settings.b_deleteok || m_settings.collision_rule == CollisionRule::AddSerial) return {};
    FileStatus status;
    // A dangling link or anything else that is no file holds no picture.
    if (!GetFileStatus(dest, status) || status.type != PathType::File || SameContent(source, dest)) return {};
    return SkipReason::HoldsAnotherPicture;
}

FileResult EntryCopier::PlaceCopy(FileInFlight& file, int64_t elapsed) {
    const FileEntry& entry = file.entry;
    FileOutcome& outcome = file.outcome;
    m_events.Receive(StatusText{m_texts.Copying(outcome.source, outcome.dest, m_stats, elapsed),
                                {outcome.source, outcome.dest}});
    if (entry.destFolder.empty()) {
        // A bare name would land in the current folder, wherever that is.
        AddProblem(outcome, FileStep::Copy, ReasonText(ReasonWord::NoOutputFolder));
        MarkFailed(file);
        return FileResult::Failed;
    }
    if (file.copyFailed) {
        MarkFailed(file);
        return FileResult::Failed;
    }
    const FileResult claimed = ClaimName(file);
    if (claimed == FileResult::Skipped) return claimed;
    if (claimed == FileResult::Failed) {
        MarkPlacingFailed(file);
        return claimed;
    }
    m_written.Add(outcome.dest);
    std::string reason;
    if (!file.transfer->MakeWritable(outcome.dest, reason)) {
        // The copy stays where it is; the run counts the file as failed and keeps its source.
        AddProblem(outcome, FileStep::Writable, reason);
        MarkPlacingFailed(file);
        return FileResult::Failed;
    }
    // What the picture work found is counted once the copy is there, in file order: a file that was
    // not copied counts as one error, whatever went wrong on the way.
    for (const FileProblem& problem : outcome.problems) {
        if (CountsAsError(problem.step)) ++m_stats.errorCount;
    }
    if (file.rotated) ++m_stats.rotatedCount;
    MarkCopied(file);
    if (entry.kind == FileKind::Jpeg) {
        ProcessPicture(file);
    } else {
        AddEntry(StripEntryKind::Movie, outcome.dest);
    }
    DeleteSource(file);
    if (!SetFileTimes(outcome.dest, entry.fileTime, reason, SleeperOf(m_job.clock)))
        AddProblem(outcome, FileStep::FileTime, reason);
    return FileResult::Copied;
}

FileResult EntryCopier::ClaimName(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        std::string reason;
        switch (ClaimOnce(file, reason)) {
            case ClaimResult::Claimed: return FileResult::Copied;
            case ClaimResult::Failed: AddProblem(outcome, FileStep::Copy, reason); return FileResult::Failed;
            case ClaimResult::NameTaken: break;
        }
        // Another program (another import into the same library) took the name after the rule chose
        // it, or changed the file it was to replace: the rule decides again on what is there now.
        file.decision = Resolve(file);
        if (file.decision == CollisionOutcome::Skip) return FileResult::Skipped;
    }
    AddProblem(outcome, FileStep::Copy, ReasonText(ReasonWord::CopyNamesTaken));
    return FileResult::Failed;
}

// A file is replaced only while it is still the very file the rule decided to replace: another
// import may have renamed its own copy over the name since, files ahead of this claim. The check and
// the rename are one step for every import that locks the folder too.
ClaimResult EntryCopier::ClaimOnce(FileInFlight& file, std::string& reason) {
    const ClaimMode mode = ClaimModeOf(file.decision);
    if (mode == ClaimMode::NoReplace) return file.transfer->Claim(file.outcome.dest, mode, reason);
    const FolderLock lock(file.entry.destFolder);
    if (!file.basis.Holds()) return ClaimResult::NameTaken;
    return file.transfer->Claim(file.outcome.dest, mode, reason);
}

void EntryCopier::MarkFailed(FileInFlight& file) {
    FileEntry failed = file.entry;
    failed.copied = false;
    m_job.files.SetEntry(file.outcome.index, failed);
    ++m_stats.errorCount;
    file.outcome.result = FileResult::Failed;
}

// The copy's bytes moved, and the drive showed them stop; the copy failed all the same, and its drive
// says so as for any failed copy.
void EntryCopier::MarkPlacingFailed(FileInFlight& file) {
    ReportActivity(file.drive, DriveActivity::kFailed);
    MarkFailed(file);
}

void EntryCopier::MarkCopied(FileInFlight& file) {
    if (m_hand_off) m_hand_off->AppendPath(file.outcome.dest);
    FileEntry copied = file.entry;
    copied.copied = true;
    m_stats.copiedBytes += copied.size;
    m_job.files.SetEntry(file.outcome.index, copied);
    ++m_stats.copiedCount;
}

// The previews were made with the picture's other work, before the copy took its name; a cancel
// asked meanwhile still shows the picture, but writes no thumbnail.
void EntryCopier::ProcessPicture(FileInFlight& file) {
    ShowPicture(file);
    if (Cancelled()) return;
    if (m_settings.b_thumb) MakeThumbnail(file);
}

void EntryCopier::ShowPicture(FileInFlight& file) {
    const std::string& dest = file.outcome.dest;
    if (!m_work.MakesPreviews()) {
        AddEntry(StripEntryKind::Picture, dest);
        return;
    }
    PicturePreview& previews = file.previews;
    if (!previews.made) {
        AddEntry(StripEntryKind::LoadError, dest);
        return;
    }
    AddEntry(StripEntryKind::Picture, dest, std::move(previews.strip), previews.picture);
    if (previews.scene.IsValid())
        m_events.Receive(ScenePicture{std::move(previews.scene), previews.aspect, file.entry.shootingTime});
}

void EntryCopier::MakeThumbnail(FileInFlight& file) {
    const ImportSettings& settings = m_settings;
    FileOutcome& outcome = file.outcome;
    std::string& thumb = file.thumb;
    const ClaimMode mode = ThumbnailClaimMode(settings);
    if (file.entry.thumbFolder.empty()) {
        AddProblem(outcome, FileStep::Thumbnail, ReasonText(ReasonWord::NoThumbnailFolder), &outcome.thumbnail);
        return;
    }
    if (!file.thumbFolderProblem.empty()) {
        AddProblem(outcome, FileStep::Thumbnail, file.thumbFolderProblem, &outcome.thumbnail);
        return;
    }
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (mode == ClaimMode::Replace && m_written.Holds(thumb)) {
            AddProblem(outcome, FileStep::Thumbnail, ReasonText(ReasonWord::WouldReplaceOwnCopy, thumb),
                       &outcome.thumbnail);
            return;
        }
        std::string reason;
        switch (SaveThumbnail(file.thumbnail, thumb, file.entry.fileTime, mode, SleeperOf(m_job.clock), reason)) {
            case ThumbnailResult::Written:
                ++m_stats.thumbCount;
                outcome.thumbnail = StepResult::Done;
                outcome.thumb = thumb;
                m_written.Add(thumb);
                if (!reason.empty()) AddProblem(outcome, FileStep::FileTime, reason);
                return;
            case ThumbnailResult::NotWanted: return;
            case ThumbnailResult::Failed: AddProblem(outcome, FileStep::Thumbnail, reason, &outcome.thumbnail); return;
            case ThumbnailResult::NameTaken: ResolveThumbnailCollision(thumb, settings, m_stats); break;
        }
    }
    AddProblem(outcome, FileStep::Thumbnail, ReasonText(ReasonWord::ThumbnailNamesTaken), &outcome.thumbnail);
}

// Deleting works on the source's drive again, so it shows there as the copy did.
void EntryCopier::DeleteSource(FileInFlight& file) {
    FileOutcome& outcome = file.outcome;
    if (!m_settings.b_deleteok) return;
    ReportActivity(file.drive, DriveActivity::kBusy);
    std::string reason;
    double after = DriveActivity::kIdle;
    switch (file.transfer->DeleteSource(outcome.source, reason)) {
        case DeleteOutcome::Deleted:
            ++m_stats.deletedCount;
            outcome.sourceDeleted = true;
            break;
        case DeleteOutcome::Failed:
            AddProblem(outcome, FileStep::Delete, reason);
            after = DriveActivity::kFailed;
            break;
        case DeleteOutcome::Kept:
        case DeleteOutcome::Protected: break;
    }
    ReportActivity(file.drive, after);
}

// Every problem of a copied file counts as one error of the run; a file that was not copied at all
// counts once, in MarkFailed.
void EntryCopier::AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult) {
    kalvo::AddProblem(outcome, step, reason, stepResult);
    if (CountsAsError(step)) ++m_stats.errorCount;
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
