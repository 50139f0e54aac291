#pragma once

#include <chrono>
#include <string>

#include "engine/model/copy_window.h"
#include "engine/model/import_settings.h"
#include "platform/string_list.h"

namespace kalvo {

// Everything a run reads, handed over whole as it starts: whatever the front end changes meanwhile,
// the run works with these.
struct RunInput {
    ImportSettings settings;
    RunCounters counters;  // as they stood before the run; %c prints m_counter_byday
    StringList cards;      // the folders of the detected cards, in letter order
    StringList dropPaths;  // the dropped paths of a drop run; empty for every other run
    // The lossless rotation command that turns pictures upright: the jpgrotw beside the program.
    std::string turnCommand;
    // Threads that share the picture work of a run; the copy stream and the worker have threads of
    // their own.
    int pictureWorkers = 1;
    CopyWindow copyWindow;
    // The import ledger, used when the settings skip what was imported before, and how long a call
    // waits for another run's write before the ledger counts as unusable.
    std::string ledgerPath;
    std::chrono::milliseconds ledgerBusyTimeout{5000};

    bool IsDrop() const { return !dropPaths.Empty(); }
    // The folders the run collects from and ejects afterwards: none for a drop, which names its own
    // files; the detected cards when detection is on, else the manual folder list when that is
    // chosen, else none.
    StringList SourceFolders() const;
};

}  // namespace kalvo
