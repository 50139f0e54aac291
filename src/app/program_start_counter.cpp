/*
 * Counts a program start and restarts the day's run number when the local calendar day has
 * changed.
 */
#include "app/program_start_counter.h"

#include "platform/system_info.h"

namespace kalvo {

namespace {

bool SameLocalDay(int64_t a, int64_t b) {
    LocalTime first;
    LocalTime second;
    // A time that cannot be split counts as another day, so m_counter_byday restarts.
    if (!SplitLocalTime(a, first) || !SplitLocalTime(b, second)) return false;
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

}  // namespace

void CountProgramStart(RunCounters& counters, int64_t now) {
    int64_t previous = counters.m_last_exec;
    counters.m_counter_exec += 1;
    counters.m_last_exec = now;
    if (!SameLocalDay(previous, now)) counters.m_counter_byday = 1;
}

}  // namespace kalvo
