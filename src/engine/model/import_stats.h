#pragma once

#include <cstdint>

namespace kalvo {

// Counters and sums of one run, from which the summary is made. Every handled entry adds one to
// exactly one of copiedCount, errorCount and skipCount, except a companion, which counts as part of
// its shot: copied, it adds to companionCount instead; not imported because its shot was not, to
// none. deletedCount, rotatedCount and thumbCount never exceed copiedCount plus companionCount.
struct ImportStats {
    uint32_t copiedCount = 0;
    uint32_t deletedCount = 0;
    uint32_t thumbCount = 0;
    uint32_t rotatedCount = 0;
    uint32_t errorCount = 0;
    uint32_t serialCount = 0;
    uint32_t thumbSerialCount = 0;
    uint32_t skipCount = 0;
    uint32_t companionCount = 0;  // companions copied with their shots
    double totalBytes = 0;   // sizes of all entries, summed before the first copy
    double copiedBytes = 0;  // sizes of the files copied so far
    int64_t startTime = -1;  // when the copy phase began
};

}  // namespace kalvo
