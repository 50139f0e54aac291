#pragma once

#include "engine/model/file_list.h"
#include "engine/model/import_settings.h"
#include "engine/model/run_result.h"

namespace kalvo {

// Everything a run produces, handed back whole when it returns.
struct RunOutput {
    RunResult result;
    RunCounters counters;  // the input's counters with this run's copies counted in
    FileList files;        // the run's files in copy order, each marked whether it was copied
};

}  // namespace kalvo
