#pragma once

#include <chrono>
#include <cstdint>

namespace kalvo {

// Time as the worker reads and spends it: elapsed times, the blinking closing message and the
// confirmation poll. Tests give a clock that advances on demand, so no test sleeps or depends on how
// fast the machine is.
class RunClock {
public:
    virtual ~RunClock() = default;

    // Seconds since 1970 UTC.
    virtual int64_t Now() = 0;

    // Waits `duration` on the calling thread.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

}  // namespace kalvo
