#pragma once

#include <atomic>
#include <string>

#include "engine/model/card_service.h"
#include "engine/model/copy_window.h"
#include "engine/model/file_list.h"
#include "engine/model/run_clock.h"
#include "engine/model/text_source.h"

namespace kalvo {

// What the copy phase of a run works on: the run's ordered files, whose copied flags it sets; the
// cancel flag, which the front end may set at any moment; the run's services and limits.
struct CopyJob {
    FileList& files;
    const std::atomic<bool>& cancel;
    TextSource& texts;
    CardService& cards;
    RunClock& clock;
    std::string turnCommand;  // the lossless rotation command
    CopyWindow window;
    int pictureWorkers = 1;
};

}  // namespace kalvo
