#include "engine/entry_copier.h"

#include <chrono>

#include "engine/card_service.h"
#include "engine/copy_plan.h"
#include "engine/destination_files.h"
#include "engine/hand_off_list.h"
#include "engine/picture_turner.h"
#include "engine/run_clock.h"
#include "engine/run_context.h"
#include "engine/run_view.h"
#include "engine/scene_picture.h"
#include "engine/thumbnail_writer.h"
#include "platform/image.h"

namespace kalvo {
namespace {

// Activity values of a drive marker in the scene: busy flashes, idle is grey.
constexpr double kDriveFailed = 0;
constexpr double kDriveIdle = 1;
constexpr double kDriveBusy = 2;

constexpr int kPreviewScale = 8;

double Percent(size_t index, size_t count) { return static_cast<double>(index) / static_cast<double>(count) * 100; }

SourceMode SourceModeOf(const ImportSettings& settings) {
    return settings.b_deleteok ? SourceMode::Delete : SourceMode::Keep;
}

StatusWriteSleeper SleeperOf(RunClock& clock) {
    return [&clock](int milliseconds) { clock.Sleep(std::chrono::milliseconds(milliseconds)); };
}

}  // namespace

EntryCopier::EntryCopier(RunContext& context, RunView& view, ImportStats& stats, HandOffList* handOff)
    : m_context(context),
      m_view(view),
      m_stats(stats),
      m_hand_off(handOff),
      m_texts(context.Texts()),
      m_transfer(SourceModeOf(context.m_settings), SleeperOf(context.Clock())) {}

bool EntryCopier::Cancelled() const { return m_context.m_cancel; }

LoopStep EntryCopier::Handle(size_t index, size_t count) {
    if (Cancelled()) return LoopStep::Stopped;
    m_view.SetFilesLeft(static_cast<int>(count - index));
    m_view.DrawCounterPanel();
    m_view.SetPulsePhase(0);
    if (Cancelled()) return LoopStep::Stopped;

    FileEntry entry = m_context.m_files.Entry(index);
    const int64_t elapsed = m_context.Clock().Now() - m_stats.startTime;
    ReportStart(index, count);

    const ImportSettings& settings = m_context.m_settings;
    const std::string source = entry.SourcePath();
    CreateFolderPath(entry.destFolder);
    if (settings.b_thumb) CreateFolderPath(entry.thumbFolder);
    std::string dest = entry.DestPath();
    std::string thumb = entry.ThumbPath();

    if (ResolveCollision(source, dest, thumb, entry.kind, settings, m_stats) == CollisionOutcome::Skip) {
        ++m_stats.skipCount;
        m_view.AppendSkipEntry(dest);
        m_view.SetStatusText(m_texts.Skipped(source, dest));
        return LoopStep::Handled;
    }
    Copy(index, entry, source, dest, thumb, elapsed);
    ReportEnd(index, count);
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

void EntryCopier::Copy(size_t index, FileEntry& entry, const std::string& source, const std::string& dest,
                       const std::string& thumb, int64_t elapsed) {
    m_view.SetStatusText(m_texts.Copying(source, dest, m_stats, elapsed));
    const int drive = DriveIndexOf(entry.sourceFolder, source);
    m_view.SetDriveActivity(drive, kDriveBusy);
    if (!m_transfer.Copy(source, dest)) {
        MarkFailed(index, entry, drive);
        return;
    }
    MarkCopied(index, entry, source, dest, drive);
    if (entry.kind == FileKind::Jpeg) {
        ProcessPicture(entry, dest, thumb, drive);
    } else {
        m_view.AppendMovieEntry(dest);
    }
    m_view.SetDriveActivity(drive, kDriveIdle);
    SetFileTimes(dest, entry.fileTime, SleeperOf(m_context.Clock()));
}

void EntryCopier::MarkFailed(size_t index, FileEntry& entry, int drive) {
    m_view.SetDriveActivity(drive, kDriveFailed);
    entry.copied = false;
    m_context.m_files.SetEntry(index, entry);
    ++m_stats.errorCount;
}

void EntryCopier::MarkCopied(size_t index, FileEntry& entry, const std::string& source, const std::string& dest,
                             int drive) {
    if (m_hand_off) m_hand_off->AppendPath(dest);
    m_view.SetDriveActivity(drive, kDriveBusy);
    entry.copied = true;
    m_stats.copiedBytes += entry.size;
    m_context.m_files.SetEntry(index, entry);
    if (m_transfer.DeleteSource(source, dest)) ++m_stats.deletedCount;
    ++m_stats.copiedCount;
    m_view.SetDriveActivity(drive, kDriveBusy);
}

void EntryCopier::ProcessPicture(const FileEntry& entry, const std::string& dest, const std::string& thumb,
                                 int drive) {
    const ImportSettings& settings = m_context.m_settings;
    if (settings.b_orientation) {
        TurnCopiedPicture(entry, dest, settings, m_stats);
        m_view.SetDriveActivity(drive, kDriveBusy);
    }

    Image preview;
    if (m_view.Pictures() == PictureMode::Shown) {
        preview.SetJpegScale(kPreviewScale);
        preview.Load(dest);
        if (preview.IsValid()) {
            m_view.AppendPictureEntry(preview, dest);
        } else {
            m_view.AppendLoadError();
        }
    } else {
        m_view.AppendPictureEntry(preview, dest);
    }
    m_view.SetDriveActivity(drive, kDriveIdle);

    if (Cancelled()) return;
    if (settings.m_glPicture && preview.IsValid()) FeedScenePicture(m_view, preview, entry.shootingTime);
    if (Cancelled()) return;
    m_view.SetDriveActivity(drive, kDriveBusy);
    if (settings.b_thumb) WriteThumbnail(dest, thumb, entry.fileTime, settings, m_stats);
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
