#pragma once

#include <string>

#include "platform/desktop_notifier.h"

namespace kalvo {

// The notification of an import's end: the run's summary line (in the language of the texts that
// made it) under the program's name and icon.
DesktopNotification RunEndNotification(const std::string& summary);

// Tells the desktop that an import ended, with the run's summary line. Nothing happens without a
// notification service, nor for an empty summary; the call waits a bounded time at most.
void NotifyRunEnded(const std::string& summary);

}  // namespace kalvo
