#pragma once

#include <chrono>
#include <functional>

namespace kalvo {

// Spends a wait between attempts (a file status write, a card lock). Tests pass one that only
// records the waits, so no test sleeps.
using Sleeper = std::function<void(std::chrono::milliseconds)>;

// The sleeper that really waits, on the calling thread.
void SleepOnThisThread(std::chrono::milliseconds duration);

}  // namespace kalvo
