#pragma once

#include <cstdint>
#include <string>

#include "engine/model/import_stats.h"

namespace kalvo {

class TextSource;

// A duration as the run shows it. Days are dropped: 25 hours show as 1:00:00.
struct ClockDuration {
    int hours = 0;    // within the day, 0..23
    int minutes = 0;  // 0..59
    int seconds = 0;  // 0..59
};

// The status texts and closing messages of a run, built from the string table. Pure: everything a
// text shows is passed in, the elapsed seconds included.
class RunTexts {
public:
    explicit RunTexts(const TextSource& texts) : m_texts(texts) {}

    static ClockDuration SplitDuration(int64_t seconds);
    static double Mebibytes(double bytes);
    // The file count text: files handled so far over files in all, each right-aligned in 4 places.
    static std::string FileCount(int handled, int count);
    // The seconds left by the estimate trunc(elapsed / copied × total) − elapsed; -1 while nothing is
    // copied or when the estimate is negative.
    static int64_t TimeLeft(const ImportStats& stats, int64_t elapsed);

    // The folder a search text ("<folder>/*.*") searches: the text cut before its last separator, or
    // the whole text without one.
    static std::string SearchedFolder(const std::string& searchText);

    // 109 followed by the searched folder.
    std::string Collecting(const std::string& searchText) const;
    // 110 followed by the naming pass's progress line.
    std::string Naming(const std::string& progress) const;
    std::string Preparing() const;                // 111
    // The run's copies in `folder` could be read back only from memory.
    std::string VerifiedFromMemory(const std::string& folder) const;  // 309
    // The import ledger cannot be used for `reason`: the run imports without skipping.
    std::string LedgerFault(const std::string& reason) const;  // 308
    std::string ReadingShootingInfo() const;      // 112
    std::string WaitingForConfirmation() const;  // 113
    std::string Skipped(const std::string& source, const std::string& dest) const;  // 114
    // 115 with the byte sums and elapsed time; 116 appended once something was copied and the
    // estimate of the time left is not negative.
    std::string Copying(const std::string& source, const std::string& dest, const ImportStats& stats,
                        int64_t elapsed) const;
    // 117 with the backups at the end of its first line, then 118 when serial numbers were added, then
    // 119 when files were skipped, followed on its line by 332 when some of them were skipped as
    // imported before.
    std::string Summary(const ImportStats& stats, int64_t elapsed) const;
    // 312, the copies backed up and the files whose backup failed, without a line break; empty when
    // the run made no backup.
    std::string Backups(const ImportStats& stats) const;
    // Why a backup copy failed: its name holds another file (313); the backup folder's fixed part,
    // the drive's own folder, is not there (314).
    std::string BackupNameHeld(const std::string& path) const;
    std::string BackupFolderMissing(const std::string& folder) const;
    // The warning before a run whose files are larger than the backup drive's free space (315).
    std::string BackupMayNotFit(const std::string& folder, double freeBytes, double neededBytes) const;
    // The closing message of a run that copied files: 120, and 121 when every card was ejected, then
    // the backups on a line of their own.
    std::string FinishedMessage(const ImportStats& stats, int64_t elapsed, int ejectResult) const;
    // The closing message of a run that copied nothing: 122, then with skipped files 123 (those not
    // imported before) and 335 (those imported before) and, when every card was ejected, 124.
    std::string NothingCopiedMessage(const ImportStats& stats, int ejectResult) const;
    std::string Cancelling() const;  // 125
    std::string Cancelled() const;   // 126

private:
    const TextSource& m_texts;
};

}  // namespace kalvo
