/*
 * Takes the byte sums from the run's stats and derives elapsed and remaining seconds from `now`,
 * which must count on the clock of stats.startTime.
 */
#include "engine/model/run_result.h"

#include "engine/model/run_texts.h"

namespace kalvo {

RunProgress ProgressOf(const ImportStats& stats, int handled, int count, int64_t now) {
    RunProgress progress;
    progress.handled = handled;
    progress.count = count;
    progress.copiedBytes = stats.copiedBytes;
    progress.totalBytes = stats.totalBytes;
    progress.elapsed = now - stats.startTime;
    progress.remaining = RunTexts::TimeLeft(stats, progress.elapsed);
    return progress;
}

}  // namespace kalvo
