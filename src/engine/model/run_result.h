#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/model/import_stats.h"
#include "engine/model/run_problem.h"

namespace kalvo {

// Where the copy phase stands, as the engine computes it for every front end.
struct RunProgress {
    int handled = 0;  // files handled so far (copied, skipped or failed)
    int count = 0;    // files of the copy phase
    double copiedBytes = 0;
    double totalBytes = 0;
    int64_t elapsed = 0;     // seconds since the copy phase began
    int64_t remaining = -1;  // seconds left by the estimate; -1 while there is none
};

// The progress after `handled` of `count` files, at the time `now`.
RunProgress ProgressOf(const ImportStats& stats, int handled, int count, int64_t now);

// How a run ended.
struct RunResult {
    ImportStats stats;       // the counts and byte sums of the summary
    bool cancelled = false;  // ended as cancelled: the abort, an interrupt, or a stop at the confirmation
    bool declined = false;   // the user answered stop at the confirmation
    int ejectResult = -1;    // -1 nothing ejected, 0 every card ejected, else the failed drives
    std::vector<RunProblem> problems;  // failures and warnings outside any one file, in the order they came

    // Every file was handled without a failure, the run itself had none (warnings aside), it was not
    // cancelled and no card it was to eject is still in use: a card that stayed online is not safe to pull.
    bool Succeeded() const {
        const bool failedItself = std::any_of(problems.begin(), problems.end(),
                                              [](const RunProblem& problem) { return !problem.warning; });
        return stats.errorCount == 0 && !failedItself && !cancelled && ejectResult <= 0;
    }
};

}  // namespace kalvo
