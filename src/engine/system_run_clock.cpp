/*
 * Answers the run clock with the system's time and real sleeps of the calling thread.
 */
#include "engine/system_run_clock.h"

#include <thread>

#include "platform/system_info.h"

namespace kalvo {

int64_t SystemRunClock::Now() { return CurrentTime(); }

void SystemRunClock::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace kalvo
