#pragma once

#include "engine/model/run_clock.h"

namespace kalvo {

// The real clock and real waits, for the window and the terminal.
class SystemRunClock : public RunClock {
public:
    int64_t Now() override;
    void Sleep(std::chrono::milliseconds duration) override;
};

}  // namespace kalvo
