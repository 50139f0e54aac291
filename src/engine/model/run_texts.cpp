/*
 * Turns a run's counts, byte sums and times into its status lines and closing messages. The
 * wording comes from the string table through m_texts.Format, which fills placeholders in the
 * order of the arguments, so an argument list here and its table text must change together. The
 * code itself decides which optional parts follow a text, from counts that are not zero and from
 * the eject result. Byte sums pass through Mebibytes and durations through SplitDuration first.
 * Nothing is kept between calls but the reference to the text source, which must outlive the
 * object.
 */
#include "engine/model/run_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/model/text_source.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

// The values are the string table's own numbers: a changed one fetches another text, or an empty
// one where the table has no such number.
enum TextId {
    kCollecting = 109,
    kNaming = 110,
    kPreparing = 111,
    kReadingShootingInfo = 112,
    kWaitingForConfirmation = 113,
    kSkipped = 114,
    kCopying = 115,
    kTimeLeft = 116,
    kSummary = 117,
    kSummarySerials = 118,
    kSummarySkips = 119,
    kFinished = 120,
    kEjected = 121,
    kNothingCopied = 122,
    kSkippedDuplicates = 123,
    kEjectedNothingCopied = 124,
    kCancelling = 125,
    kCancelled = 126,
    kLedgerFault = 308,
    kVerifiedFromMemory = 309,
    kSummaryBackups = 312,
    kBackupNameHeld = 313,
    kBackupFolderMissing = 314,
    kBackupMayNotFit = 315,
    kSummaryImportedBefore = 332,
    kSkippedImportedBefore = 335,
    kSummaryCompanions = 421,
};

void AppendDuration(std::vector<TextArg>& args, int64_t seconds) {
    const ClockDuration d = RunTexts::SplitDuration(seconds);
    args.emplace_back(int64_t{d.hours});
    args.emplace_back(int64_t{d.minutes});
    args.emplace_back(int64_t{d.seconds});
}

// Widens a 32-bit counter to int64_t, the one integer kind a TextArg holds.
int64_t Count(uint32_t n) { return int64_t{n}; }

// `text` with `line` on a line of its own after it; `text` as it is for an empty line.
std::string AppendLine(const std::string& text, const std::string& line) {
    if (line.empty()) return text;
    // A text that already ends in a line break gets no second one, which would show as a blank
    // line.
    return text.empty() || text.back() == '\n' ? text + line : text + "\n" + line;
}

}  // namespace

// Each part is the whole count of its unit less what the next larger unit covers. 90061 seconds
// are 25 whole hours less 24 for the day, so 1; 1501 minutes less 1500, so 1; and 1 second. A
// negative duration would give negative parts.
ClockDuration RunTexts::SplitDuration(int64_t t) {
    ClockDuration d;
    d.hours = static_cast<int>(t / 3600 - (t / 86400) * 24);
    d.minutes = static_cast<int>(t / 60 - (t / 3600) * 60);
    d.seconds = static_cast<int>(t % 60);
    return d;
}

double RunTexts::Mebibytes(double bytes) { return bytes * (1.0 / 1024) * (1.0 / 1024); }

std::string RunTexts::FileCount(int handled, int count) {
    char text[32];
    // 7 of 120 gives "   7/" above " 120". Two ints of full length still fit the 32 bytes.
    std::snprintf(text, sizeof text, "%4d/\n%4d", handled, count);
    return text;
}

std::string RunTexts::SearchedFolder(const std::string& searchText) {
    const size_t separator = searchText.rfind(kPathSeparator);
    return separator == std::string::npos ? searchText : searchText.substr(0, separator);
}

std::string RunTexts::Collecting(const std::string& searchText) const {
    return m_texts.Format(kCollecting, {}) + SearchedFolder(searchText);
}

std::string RunTexts::Naming(const std::string& progress) const { return m_texts.Format(kNaming, {}) + progress; }

std::string RunTexts::VerifiedFromMemory(const std::string& folder) const {
    return m_texts.Format(kVerifiedFromMemory, {folder});
}

std::string RunTexts::LedgerFault(const std::string& reason) const { return m_texts.Format(kLedgerFault, {reason}); }

std::string RunTexts::Preparing() const { return m_texts.Format(kPreparing, {}); }

std::string RunTexts::ReadingShootingInfo() const { return m_texts.Format(kReadingShootingInfo, {}); }

std::string RunTexts::WaitingForConfirmation() const { return m_texts.Format(kWaitingForConfirmation, {}); }

std::string RunTexts::Skipped(const std::string& source, const std::string& dest) const {
    return m_texts.Format(kSkipped, {source, dest});
}

int64_t RunTexts::TimeLeft(const ImportStats& stats, int64_t elapsed) {
    // Guards the division below; before the first byte there is no rate to project from.
    if (stats.copiedBytes == 0) return -1;
    // The time so far is scaled up to the whole job: 10 seconds for 25 of 100 bytes project to 40,
    // which leaves 30. Should more be copied than the total foresaw, say 200 of 100 bytes, the
    // projection of 5 falls below the elapsed 10 and the result is -1.
    const auto projected =
        static_cast<int64_t>(std::trunc(static_cast<double>(elapsed) / stats.copiedBytes * stats.totalBytes));
    const int64_t remaining = projected - elapsed;
    return remaining < 0 ? -1 : remaining;
}

std::string RunTexts::Copying(const std::string& source, const std::string& dest, const ImportStats& stats,
                              int64_t elapsed) const {
    std::vector<TextArg> args{source, dest, Mebibytes(stats.copiedBytes), Mebibytes(stats.totalBytes)};
    AppendDuration(args, elapsed);
    std::string text = m_texts.Format(kCopying, args);
    const int64_t remaining = TimeLeft(stats, elapsed);
    // Zero seconds left is still an estimate and is shown; only the -1 of TimeLeft drops the
    // second text.
    if (remaining < 0) return text;
    std::vector<TextArg> left;
    AppendDuration(left, remaining);
    return text + m_texts.Format(kTimeLeft, left);
}

std::string RunTexts::Summary(const ImportStats& stats, int64_t elapsed) const {
    std::vector<TextArg> args{Count(stats.copiedCount), Count(stats.deletedCount), Count(stats.thumbCount),
                              Count(stats.rotatedCount), Count(stats.errorCount), Mebibytes(stats.copiedBytes)};
    AppendDuration(args, elapsed);
    std::string text = m_texts.Format(kSummary, args);
    // The backups stand beside the first line of 117 ("finished"), the shortest: the status control
    // holds no more lines than it did without them, in the compact layouts too.
    const std::string backups = Backups(stats);
    // The insertion goes just before the first line break. A table text without one makes find
    // return npos, which insert would reject with an exception; the min turns it into the end of
    // the text.
    if (!backups.empty()) text.insert(std::min(text.find('\n'), text.size()), "  " + backups);
    if (stats.serialCount != 0 || stats.thumbSerialCount != 0) {
        text += m_texts.Format(kSummarySerials, {Count(stats.serialCount), Count(stats.thumbSerialCount)});
    }
    if (stats.skipCount != 0) text += m_texts.Format(kSummarySkips, {Count(stats.skipCount)});
    if (stats.importedBeforeCount != 0)
        text += m_texts.Format(kSummaryImportedBefore, {Count(stats.importedBeforeCount)});
    if (stats.companionCount != 0) text += m_texts.Format(kSummaryCompanions, {Count(stats.companionCount)});
    return text;
}

std::string RunTexts::Backups(const ImportStats& stats) const {
    // Failures alone are enough for the line, so a run with 0 backups made and 2 failed still
    // reports them.
    if (stats.backupCount == 0 && stats.backupFailedCount == 0) return {};
    return m_texts.Format(kSummaryBackups, {Count(stats.backupCount), Count(stats.backupFailedCount)});
}

std::string RunTexts::BackupNameHeld(const std::string& path) const { return m_texts.Format(kBackupNameHeld, {path}); }

std::string RunTexts::BackupFolderMissing(const std::string& folder) const {
    return m_texts.Format(kBackupFolderMissing, {folder});
}

std::string RunTexts::BackupMayNotFit(const std::string& folder, double freeBytes, double neededBytes) const {
    return m_texts.Format(kBackupMayNotFit, {folder, Mebibytes(freeBytes), Mebibytes(neededBytes)});
}

std::string RunTexts::FinishedMessage(const ImportStats& stats, int64_t elapsed, int ejectResult) const {
    std::vector<TextArg> args{Mebibytes(stats.copiedBytes)};
    AppendDuration(args, elapsed);
    std::string text = m_texts.Format(kFinished, args);
    // Only 0 means that the cards were ejected; -1 (nothing ejected) and a value naming failed
    // drives add no word here.
    if (ejectResult == 0) text += m_texts.Format(kEjected, {});
    return AppendLine(text, Backups(stats));
}

std::string RunTexts::NothingCopiedMessage(const ImportStats& stats, int ejectResult) const {
    std::string text = m_texts.Format(kNothingCopied, {});
    if (stats.skipCount == 0) return text;
    // The files imported before are part of skipCount: 5 skips with 2 of them give 3 for text 123
    // and 2 for text 335. The subtraction is unsigned, so skipCount must never be the smaller, or
    // the difference wraps to a huge count.
    const uint32_t sameNames = stats.skipCount - stats.importedBeforeCount;
    if (sameNames != 0) text += m_texts.Format(kSkippedDuplicates, {Count(sameNames)});
    if (stats.importedBeforeCount != 0)
        text += m_texts.Format(kSkippedImportedBefore, {Count(stats.importedBeforeCount)});
    if (ejectResult == 0) text += m_texts.Format(kEjectedNothingCopied, {});
    return text;
}

std::string RunTexts::Cancelling() const { return m_texts.Format(kCancelling, {}); }

std::string RunTexts::Cancelled() const { return m_texts.Format(kCancelled, {}); }

}  // namespace kalvo
