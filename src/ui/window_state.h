#pragma once

#include "app/window_settings.h"
#include "engine/model/import_settings.h"
#include "platform/string_list.h"

namespace kalvo {

// What the main window keeps from run to run, on the user interface thread only: the settings as the
// controls and the options left them, the counters as the last run handed them back, and the folders
// of the detected cards in letter order. A run takes a copy of what it needs when it starts.
struct WindowState {
    ImportSettings settings;
    WindowSettings window;
    RunCounters counters;
    StringList cardDirs;
};

}  // namespace kalvo
