#pragma once

#include <cstdint>

namespace kalvo {

// Counters and sums of one run, from which the summary is made. Every handled entry adds one to
// exactly one of copiedCount, errorCount and skipCount, except a companion, which counts as part of
// its shot: copied, it adds to companionCount instead; not imported because its shot was not, to
// none. deletedCount, rotatedCount and thumbCount never exceed copiedCount plus companionCount, nor
// does thumbCount except by the files whose library copy was made but whose backup failed.
struct ImportStats {
    uint32_t copiedCount = 0;
    uint32_t deletedCount = 0;
    uint32_t thumbCount = 0;
    uint32_t rotatedCount = 0;
    uint32_t errorCount = 0;
    uint32_t serialCount = 0;
    uint32_t thumbSerialCount = 0;
    uint32_t skipCount = 0;
    // Copies written to (or found whole in) the backup folder, and files whose backup failed; both
    // stay 0 without a backup folder.
    uint32_t backupCount = 0;
    uint32_t backupFailedCount = 0;
    uint32_t importedBeforeCount = 0;  // of skipCount: skipped as the import ledger holds them
    uint32_t companionCount = 0;  // companions copied with their shots
    double totalBytes = 0;   // sizes of all entries, summed before the first copy
    double copiedBytes = 0;  // sizes of the files copied so far
    int64_t startTime = -1;  // when the copy phase began
};

}  // namespace kalvo
