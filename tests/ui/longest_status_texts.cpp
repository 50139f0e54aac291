/*
 * Builds sample status texts at the wide end of what a run produces, each with a label for test
 * messages. One set of extreme counts, paths and times is put through RunTexts, the naming preview
 * and the text source itself, so the wording and line breaks are those of the language passed in.
 */
#include "ui/longest_status_texts.h"

#include "app/naming_preview.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_texts.h"
#include "engine/model/text_source.h"
#include "platform/system_info.h"

namespace kalvo::test {

namespace {

constexpr char kSource[] = "/media/photographer/EOS_DIGITAL/DCIM/100CANON/IMG_1234.JPG";
constexpr char kDestination[] = "/home/photographer/Pictures/200901/090118_123356_000001.JPG";
constexpr char kLongFolder[] = "/home/photographer/Pictures/Holidays in Hokkaido/%Y-%m-%d/";
// 86399 seconds, or 23:59:59. Halved for the copying text it is 43199, or 11:59:59, so hours,
// minutes and seconds keep two digits there too.
constexpr int64_t kAlmostADay = 23 * 3600 + 59 * 60 + 59;

ImportStats LargestRun() {
    ImportStats stats;
    stats.copiedCount = stats.deletedCount = stats.thumbCount = stats.rotatedCount = 99999;
    stats.errorCount = stats.serialCount = stats.thumbSerialCount = stats.importedBeforeCount = 99999;
    stats.backupCount = stats.backupFailedCount = 99999;
    // Skipped for their names and as imported before, 99999 each.
    stats.skipCount = 2 * 99999;
    // The double factor keeps the product out of int arithmetic, which would overflow: the result
    // is about 104.86 billion bytes.
    stats.totalBytes = 99999.9 * 1024 * 1024;
    // Half is 49999.95 megabytes, still five digits before the point, and leaves bytes to copy.
    stats.copiedBytes = stats.totalBytes / 2;
    return stats;
}

std::string Preview(const TextSource& texts, PreviewKind kind) {
    PreviewInput input;
    input.folderText = kLongFolder;
    input.patternText = "%y%m%d_%H%M%S";
    input.shootingTime = MakeLocalTime(2009, 1, 18, 12, 33, 56);
    // With both times equal, the folder and the name expand to the same date whichever of the two
    // a code uses.
    input.importTime = input.shootingTime;
    input.counter = 99999;
    return NamingPreviewText(texts, kind, input);
}

}  // namespace

std::vector<StatusText> LongestStatusTexts(const TextSource& texts) {
    const RunTexts run(texts);
    const ImportStats stats = LargestRun();
    // Cut before the last slash, giving a path that ends in "100CANON"; the collecting text adds
    // the slash back with its "*.*".
    const std::string folder = std::string(kSource).substr(0, std::string(kSource).rfind('/'));
    // Rows without a third value leave linesUnbroken false, so texts with long paths may wrap.
    return {
        {"start (107)", texts.Format(107, {}), true},
        {"saved (129)", texts.Format(129, {}), true},
        {"preparing (111)", run.Preparing(), true},
        {"reading EXIF (112)", run.ReadingShootingInfo(), true},
        {"waiting (113)", run.WaitingForConfirmation(), true},
        {"cancelling (125)", run.Cancelling(), true},
        {"cancelled (126)", run.Cancelled(), true},
        {"collecting (109)", run.Collecting(folder + "/*.*")},
        {"naming (110)", run.Naming("99999/99999 (100%) " + std::string(kSource))},
        {"copying (115 + 116)", run.Copying(kSource, kDestination, stats, kAlmostADay / 2)},
        {"skipped (114)", run.Skipped(kSource, kDestination)},
        {"summary (117 to 119, 312, 332)", run.Summary(stats, kAlmostADay)},
        // Blinked in the status control when the program closes after the run.
        {"finished (120 + 121, 312)", run.FinishedMessage(stats, kAlmostADay, 0)},
        {"nothing copied (122 to 124, 335)", run.NothingCopiedMessage(stats, 0)},
        {"file preview (136 to 139)", Preview(texts, PreviewKind::Files)},
        {"thumbnail preview (135, 137 to 139)", Preview(texts, PreviewKind::Thumbnails)},
    };
}

}  // namespace kalvo::test
