#include "engine/entry_copier.h"

#include <chrono>
#include <utility>

#include "engine/card_service.h"
#include "engine/destination_files.h"
#include "engine/hand_off_list.h"
#include "engine/picture_turner.h"
#include "engine/run_clock.h"
#include "engine/run_context.h"
#include "engine/run_view.h"
#include "engine/thumbnail_writer.h"
#include "platform/image.h"
#include "platform/temporary_file.h"

namespace kalvo {
namespace {

// Activity values of a drive marker in the scene: busy flashes, idle is grey.
constexpr double kDriveFailed = 0;
constexpr double kDriveIdle = 1;
constexpr double kDriveBusy = 2;

constexpr int kPreviewScale = 8;
// How often a name is claimed again after another program took it between the collision rule and
// the claim; only a storm of concurrent imports gets that far.
constexpr int kClaimAttempts = 20;

double Percent(size_t index, size_t count) { return static_cast<double>(index) / static_cast<double>(count) * 100; }

SourceMode SourceModeOf(const ImportSettings& settings) {
    return settings.b_deleteok ? SourceMode::Delete : SourceMode::Keep;
}

Sleeper SleeperOf(RunClock& clock) {
    return [&clock](std::chrono::milliseconds duration) { clock.Sleep(duration); };
}

}  // namespace

EntryCopier::EntryCopier(RunContext& context, const ImportSettings& settings, RunView& view, ImportStats& stats,
                         HandOffList* handOff)
    : m_context(context),
      m_settings(settings),
      m_view(view),
      m_stats(stats),
      m_hand_off(handOff),
      m_texts(context.Texts()),
      m_previews(view, PreviewMaker(view.Pictures(), settings.m_bilinear == 1), view.Pictures().Any()) {}

void EntryCopier::Finish() { m_previews.Flush(); }

bool EntryCopier::Cancelled() const { return m_context.m_cancel; }

LoopStep EntryCopier::Handle(size_t index, size_t count) {
    if (Cancelled()) return LoopStep::Stopped;
    m_view.SetFilesLeft(static_cast<int>(count - index));
    m_view.DrawCounterPanel();
    m_view.SetPulsePhase(0);
    if (Cancelled()) return LoopStep::Stopped;

    m_index = index;
    const FileEntry entry = m_context.m_files.Entry(index);
    const int64_t elapsed = m_context.Clock().Now() - m_stats.startTime;
    ReportStart(index, count);
    PrepareFolders(entry);

    FileOutcome outcome;
    outcome.index = index;
    outcome.source = entry.SourcePath();
    outcome.bytes = entry.size;
    std::string thumb;
    m_serials_before = m_stats;
    const CollisionOutcome decision = Resolve(entry, thumb, outcome);
    outcome.result =
        decision == CollisionOutcome::Skip ? FileResult::Skipped : Copy(entry, decision, thumb, elapsed, outcome);
    if (outcome.result == FileResult::Skipped) {
        ReportSkip(outcome);
    } else {
        ReportEnd(index, count);
    }
    const int handled = static_cast<int>(index + 1);
    m_view.ReportFile(outcome, ProgressOf(m_stats, handled, static_cast<int>(count), m_context.Clock().Now()));
    return LoopStep::Handled;
}

void EntryCopier::ReportStart(size_t index, size_t count) {
    m_view.SetProgressPosition(static_cast<int>(index));
    m_view.SetProgressTarget(Percent(index, count));
    m_view.SetFileCountText(RunTexts::FileCount(static_cast<int>(index), static_cast<int>(count)));
}

void EntryCopier::ReportEnd(size_t index, size_t count) {
    m_view.SetProgressPosition(static_cast<int>(index + 1));
    // The bar keeps the percentage of the files before this one; the next file moves it on.
    m_view.SetProgressTarget(Percent(index, count));
}

void EntryCopier::ReportSkip(const FileOutcome& outcome) {
    ++m_stats.skipCount;
    m_previews.AddSkip(outcome.dest);
    m_view.SetStatusText(m_texts.Skipped(outcome.source, outcome.dest));
}

// A run killed in the middle of a copy leaves its temporary file behind; the next run into the same
// folder clears such leftovers before it writes there.
void EntryCopier::PrepareFolders(const FileEntry& entry) {
    CreateFolderPath(entry.destFolder);
    const bool thumbnails = m_settings.b_thumb != 0;
    if (thumbnails) CreateFolderPath(entry.thumbFolder);
    for (const std::string& folder : {entry.destFolder, thumbnails ? entry.thumbFolder : std::string()}) {
        if (folder.empty() || !m_cleared_folders.insert(folder).second) continue;
        RemoveStaleTemporaryFiles(folder);
    }
}

CollisionOutcome EntryCopier::Resolve(const FileEntry& entry, std::string& thumb, FileOutcome& outcome) {
    m_stats.serialCount = m_serials_before.serialCount;
    m_stats.thumbSerialCount = m_serials_before.thumbSerialCount;
    outcome.dest = entry.DestPath();
    thumb = entry.ThumbPath();
    // A file without a destination folder fails in Copy, whatever the rule would say of its bare name.
    if (entry.destFolder.empty()) return CollisionOutcome::Copy;
    const CollisionOutcome decision =
        ResolveCollision(outcome.source, outcome.dest, thumb, entry.kind, m_settings, m_stats);
    if (decision == CollisionOutcome::Replace && m_written.Holds(outcome.dest)) {
        // Under the overwrite rule two pictures of one second share a name; replacing the first one's
        // copy would lose it, for good once its source is deleted.
        outcome.skipReason = outcome.dest + " holds a file this run copied";
        return CollisionOutcome::Skip;
    }
    return decision;
}

FileResult EntryCopier::Copy(const FileEntry& entry, CollisionOutcome decision, std::string& thumb, int64_t elapsed,
                             FileOutcome& outcome) {
    m_view.SetStatusText(m_texts.Copying(outcome.source, outcome.dest, m_stats, elapsed));
    const int drive = DriveIndexOf(entry.sourceFolder, outcome.source);
    m_view.SetDriveActivity(drive, kDriveBusy);
    FileTransfer transfer(SourceModeOf(m_settings), SleeperOf(m_context.Clock()));
    Image preview;
    if (entry.destFolder.empty()) {
        // A bare name would land in the current folder, wherever that is.
        AddProblem(outcome, FileStep::Copy, "the output folder pattern gives no folder");
        MarkFailed(entry, drive, outcome);
        return FileResult::Failed;
    }
    if (!MakeCopy(transfer, entry, preview, outcome)) {
        MarkFailed(entry, drive, outcome);
        return FileResult::Failed;
    }
    const FileResult claimed = ClaimName(transfer, entry, decision, thumb, outcome);
    if (claimed == FileResult::Skipped) return claimed;
    if (claimed == FileResult::Failed) {
        MarkFailed(entry, drive, outcome);
        return claimed;
    }
    m_written.Add(outcome.dest);
    std::string reason;
    if (!transfer.MakeWritable(outcome.dest, reason)) {
        // The copy stays where it is; the run counts the file as failed and keeps its source.
        AddProblem(outcome, FileStep::Writable, reason);
        MarkFailed(entry, drive, outcome);
        return FileResult::Failed;
    }
    MarkCopied(entry, drive, outcome);
    if (entry.kind == FileKind::Jpeg) {
        ProcessPicture(entry, preview, thumb, drive, outcome);
    } else {
        m_previews.AddMovie(outcome.dest);
    }
    DeleteSource(transfer, outcome);
    m_view.SetDriveActivity(drive, kDriveIdle);
    SetFileTimes(outcome.dest, entry.fileTime, SleeperOf(m_context.Clock()));
    return FileResult::Copied;
}

bool EntryCopier::MakeCopy(FileTransfer& transfer, const FileEntry& entry, Image& preview, FileOutcome& outcome) {
    std::string reason;
    if (!transfer.Prepare(outcome.source, outcome.dest, reason)) {
        AddProblem(outcome, FileStep::Copy, reason);
        return false;
    }
    if (!transfer.Verify(outcome.source, reason)) {
        AddProblem(outcome, FileStep::Verify, reason);
        return false;
    }
    if (entry.kind != FileKind::Jpeg || !m_settings.b_orientation) return true;
    return TurnPendingCopy(transfer, entry, preview, outcome);
}

// The picture is turned before the copy takes its name, so that nobody ever sees it lying on its side
// under its final name and a failed turn never touches a named file.
bool EntryCopier::TurnPendingCopy(FileTransfer& transfer, const FileEntry& entry, Image& preview,
                                  FileOutcome& outcome) {
    std::string reason;
    const TurnOutcome turned = PictureTurner(m_context.m_turn_command)
                                   .Turn(entry.orientation, transfer.PendingPath(), m_settings, reason);
    if (turned == TurnOutcome::NotNeeded) return true;
    if (!Turned(turned)) {
        AddProblem(outcome, FileStep::Turn, reason, &outcome.turn);
        return true;
    }
    preview.SetJpegScale(kPreviewScale);
    if (preview.Load(transfer.PendingPath())) {
        outcome.turn = StepResult::Done;
        ++m_stats.rotatedCount;
        return true;
    }
    // A picture can decode and still not survive a turn (a slightly damaged Huffman table). The
    // unturned copy is made again and its source stays, since the copy is not what was asked for.
    AddProblem(outcome, FileStep::Turn, "the turned picture does not decode; the copy stays unturned", &outcome.turn);
    if (transfer.Prepare(outcome.source, outcome.dest, reason)) return true;
    AddProblem(outcome, FileStep::Copy, reason);
    return false;
}

FileResult EntryCopier::ClaimName(FileTransfer& transfer, const FileEntry& entry, CollisionOutcome decision,
                                  std::string& thumb, FileOutcome& outcome) {
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        std::string reason;
        switch (transfer.Claim(outcome.dest, ClaimModeOf(decision), reason)) {
            case ClaimResult::Claimed: return FileResult::Copied;
            case ClaimResult::Failed: AddProblem(outcome, FileStep::Copy, reason); return FileResult::Failed;
            case ClaimResult::NameTaken: break;
        }
        // Another program (another import into the same library) took the name after the rule chose
        // it: the rule decides again on what is there now.
        decision = Resolve(entry, thumb, outcome);
        if (decision == CollisionOutcome::Skip) return FileResult::Skipped;
    }
    AddProblem(outcome, FileStep::Copy, "every name chosen for the copy was taken by another program first");
    return FileResult::Failed;
}

void EntryCopier::MarkFailed(const FileEntry& entry, int drive, FileOutcome& outcome) {
    m_view.SetDriveActivity(drive, kDriveFailed);
    FileEntry failed = entry;
    failed.copied = false;
    m_context.m_files.SetEntry(m_index, failed);
    ++m_stats.errorCount;
    outcome.result = FileResult::Failed;
}

void EntryCopier::MarkCopied(const FileEntry& entry, int drive, FileOutcome& outcome) {
    if (m_hand_off) m_hand_off->AppendPath(outcome.dest);
    m_view.SetDriveActivity(drive, kDriveBusy);
    FileEntry copied = entry;
    copied.copied = true;
    m_stats.copiedBytes += entry.size;
    m_context.m_files.SetEntry(m_index, copied);
    ++m_stats.copiedCount;
    m_view.SetDriveActivity(drive, kDriveBusy);
}

// The preview of a turned picture was decoded already, to see that the turn left a picture; the
// pipeline makes the others while the next file is copied.
void EntryCopier::ProcessPicture(const FileEntry& entry, Image& preview, std::string& thumb, int drive,
                                 FileOutcome& outcome) {
    const ImportSettings& settings = m_settings;
    if (outcome.turn != StepResult::NotDone) m_view.SetDriveActivity(drive, kDriveBusy);
    m_previews.AddPicture(outcome.dest, std::move(preview), entry.shootingTime, settings.m_glPicture != 0);
    m_view.SetDriveActivity(drive, kDriveIdle);

    if (Cancelled()) return;
    m_view.SetDriveActivity(drive, kDriveBusy);
    if (settings.b_thumb) MakeThumbnail(entry, thumb, outcome);
}

void EntryCopier::MakeThumbnail(const FileEntry& entry, std::string& thumb, FileOutcome& outcome) {
    const ImportSettings& settings = m_settings;
    const ClaimMode mode = ThumbnailClaimMode(settings);
    if (entry.thumbFolder.empty()) {
        AddProblem(outcome, FileStep::Thumbnail, "the thumbnail folder pattern gives no folder", &outcome.thumbnail);
        return;
    }
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (mode == ClaimMode::Replace && m_written.Holds(thumb)) {
            AddProblem(outcome, FileStep::Thumbnail, "it would replace " + thumb + ", which this run copied",
                       &outcome.thumbnail);
            return;
        }
        std::string reason;
        switch (WriteThumbnail(outcome.dest, thumb, entry.fileTime, settings, mode, SleeperOf(m_context.Clock()), reason)) {
            case ThumbnailResult::Written:
                ++m_stats.thumbCount;
                outcome.thumbnail = StepResult::Done;
                outcome.thumb = thumb;
                m_written.Add(thumb);
                return;
            case ThumbnailResult::NotWanted: return;
            case ThumbnailResult::Failed: AddProblem(outcome, FileStep::Thumbnail, reason, &outcome.thumbnail); return;
            case ThumbnailResult::NameTaken: ResolveThumbnailCollision(thumb, settings, m_stats); break;
        }
    }
    AddProblem(outcome, FileStep::Thumbnail, "every name chosen for it was taken by another program first",
               &outcome.thumbnail);
}

void EntryCopier::DeleteSource(const FileTransfer& transfer, FileOutcome& outcome) {
    std::string reason;
    switch (transfer.DeleteSource(outcome.source, reason)) {
        case DeleteOutcome::Deleted:
            ++m_stats.deletedCount;
            outcome.sourceDeleted = true;
            return;
        case DeleteOutcome::Failed: AddProblem(outcome, FileStep::Delete, reason); return;
        case DeleteOutcome::Kept:
        case DeleteOutcome::Protected: return;
    }
}

// Every problem of a copied file counts as one error of the run; a file that was not copied at all
// counts once, in MarkFailed.
void EntryCopier::AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult) {
    outcome.problems.push_back({step, reason});
    if (stepResult != nullptr) *stepResult = StepResult::Failed;
    const bool copyStep = step == FileStep::Copy || step == FileStep::Verify || step == FileStep::Writable;
    if (!copyStep) ++m_stats.errorCount;
}

// Asking the card service reads the mount table and probes every mounted device, which costs more
// than copying a small file; the files of one folder all lie on one volume, so each folder is asked
// about once per run.
int EntryCopier::DriveIndexOf(const std::string& sourceFolder, const std::string& source) {
    auto known = m_drive_of_folder.find(sourceFolder);
    if (known != m_drive_of_folder.end()) return known->second;
    const char letter = m_context.Cards().DriveLetterOf(source);
    int index = -1;
    if (letter >= 'A' && letter <= 'Z') index = letter - 'A';
    if (letter >= 'a' && letter <= 'z') index = letter - 'a';
    m_drive_of_folder.emplace(sourceFolder, index);
    return index;
}

}  // namespace kalvo
