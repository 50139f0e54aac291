#include "engine/copy/backup_copies.h"

#include <memory>
#include <vector>

#include "engine/copy/copy_plan.h"
#include "engine/copy/transfer_rules.h"
#include "platform/destination_files.h"
#include "platform/files.h"
#include "platform/reason_words.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

bool IsBackup(const FileInFlight& file, const DestinationCopy& copy) { return &copy != &file.Library(); }

std::string FileNameOf(const std::string& path) {
    const size_t separator = path.rfind(kPathSeparator);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// An unturned library copy was read back equal to the card; the backup, read from it, must have read
// the same bytes, or a failing library disk would have handed on what the card never held.
bool SameAsLibrary(const FileInFlight& file, const DestinationCopy& copy) {
    const std::vector<uint8_t>& library = file.Library().transfer->Hash();
    const std::vector<uint8_t>& backup = copy.transfer->Hash();
    return file.rotated || library.empty() || backup.empty() || library == backup;
}

}  // namespace

std::string BackupDriveFolder(const std::string& pattern) {
    const std::string fixed = pattern.substr(0, pattern.find('%'));
    const size_t separator = fixed.rfind(kPathSeparator);
    return separator == std::string::npos ? std::string() : fixed.substr(0, separator + 1);
}

BackupCopies::BackupCopies(const ImportSettings& settings, const TextSource& texts, RunClock& clock)
    : m_settings(settings), m_texts(texts), m_clock(clock) {}

// A backup folder whose drive's folder is missing is noted as the folder's problem, so that it is
// not made: the copy fails with it.
void BackupCopies::Add(FileInFlight& file) const {
    const std::string& pattern = m_settings.m_backup_dir;
    if (pattern.empty()) return;
    DestinationCopy& copy = file.copies.emplace_back();
    copy.where = {file.entry.backupFolder, file.entry.newFileName, CollisionRule::NoCopy, FlushOf(m_settings)};
    copy.path = copy.where.Path();
    const std::string drive = BackupDriveFolder(pattern);
    if (copy.where.folder.empty() || drive.empty() || !IsFolder(drive))
        copy.folderProblem = m_texts.BackupFolderMissing(drive.empty() ? pattern : drive);
}

// The backup reads the library's pending copy on the file system, never the card again. Its transfer
// is never asked to delete what it read: the source goes through the library's transfer alone.
void BackupCopies::Prepare(FileInFlight& file) const {
    if (file.Library().decision == CollisionOutcome::Skip) return;
    for (DestinationCopy& copy : file.copies) {
        if (!IsBackup(file, copy) || copy.transfer || copy.failed) continue;
        if (!copy.folderProblem.empty()) {
            AddProblem(file.outcome, FileStep::Backup, copy.folderProblem);
            copy.failed = true;
            continue;
        }
        copy.transfer = std::make_unique<FileTransfer>(SourceModeOf(m_settings), SleeperOf(m_clock), nullptr,
                                                       CopyCheckOf(m_settings));
    }
}

void BackupCopies::Make(FileInFlight& file) const {
    const DestinationCopy& library = file.Library();
    if (!library.transfer || library.failed || library.transfer->PendingPath().empty()) return;
    const std::string& finished = library.transfer->PendingPath();
    for (DestinationCopy& copy : file.copies) {
        if (!IsBackup(file, copy) || !copy.transfer || copy.failed || !copy.transfer->PendingPath().empty()) continue;
        std::string reason;
        if (!copy.transfer->MakePendingCopy(finished, copy.path, reason) ||
            !copy.transfer->Verify(file.outcome.source, reason)) {
            AddProblem(file.outcome, FileStep::Backup, reason);
            copy.failed = true;
        } else if (!SameAsLibrary(file, copy)) {
            AddProblem(file.outcome, FileStep::Backup, ReasonText(ReasonWord::CopyNotEqual, file.outcome.source));
            copy.failed = true;
        }
    }
}

bool BackupCopies::Place(FileInFlight& file, ImportStats& stats) const {
    bool whole = true;
    for (DestinationCopy& copy : file.copies) {
        if (!IsBackup(file, copy)) continue;
        if (PlaceOne(file, copy)) {
            ++stats.backupCount;
        } else {
            whole = false;
        }
    }
    if (!whole) ++stats.backupFailedCount;
    return whole;
}

// The same bytes found under the name (an earlier run's backup of this very picture) count as backed
// up: the drive holds the picture, which is what the backup is for. Any other file there stays.
bool BackupCopies::PlaceOne(FileInFlight& file, DestinationCopy& copy) const {
    FileOutcome& outcome = file.outcome;
    if (copy.failed || !copy.transfer) return false;
    copy.path = copy.where.folder + FileNameOf(outcome.dest);
    std::string reason;
    switch (copy.transfer->Claim(copy.path, ClaimMode::NoReplace, reason)) {
        case ClaimResult::Claimed: break;
        case ClaimResult::NameTaken:
            if (SameContent(copy.path, outcome.dest)) {
                outcome.backup = copy.path;
                return true;
            }
            reason = m_texts.BackupNameHeld(copy.path);
            [[fallthrough]];
        case ClaimResult::Failed:
            AddProblem(outcome, FileStep::Backup, reason);
            copy.failed = true;
            return false;
    }
    outcome.backup = copy.path;
    if (!SetFileTimes(copy.path, file.entry.fileTime, reason, SleeperOf(m_clock)))
        AddProblem(outcome, FileStep::FileTime, reason);
    return true;
}

}  // namespace kalvo
