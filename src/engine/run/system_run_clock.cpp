/*
 * Answers the run's time and wait requests through the platform layer; a wait blocks the calling
 * thread.
 */
#include "engine/run/system_run_clock.h"

#include "platform/sleeper.h"

#include "platform/system_info.h"

namespace kalvo {

int64_t SystemRunClock::Now() { return CurrentTime(); }

void SystemRunClock::Sleep(std::chrono::milliseconds duration) { SleepOnThisThread(duration); }

}  // namespace kalvo
