#pragma once

#include <string>

namespace kalvo {

// Tells the desktop that an import ended, with the run's summary line (in the language of the
// texts that made it) under the program's name and icon. Nothing happens without a notification
// service; the call waits a bounded time at most.
void NotifyRunEnded(const std::string& summary);

}  // namespace kalvo
