#pragma once

#include <cstdint>

#include "engine/model/import_settings.h"

namespace kalvo {

// Counts one program start at `now` (seconds since 1970 UTC): m_counter_exec grows by 1 and
// m_last_exec becomes `now`. m_counter_byday, the run number within the day that %c prints, starts
// again at 1 when the previous start fell on another local calendar day (a counter that never saw a
// start, m_last_exec 0, included); on the same day it keeps its value.
void CountProgramStart(RunCounters& counters, int64_t now);

}  // namespace kalvo
