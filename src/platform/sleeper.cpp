/*
 * Blocks for at least the given duration; scheduling can make it longer.
 */
#include "platform/sleeper.h"

#include <thread>

namespace kalvo {

void SleepOnThisThread(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace kalvo
