#pragma once

#include "engine/run_result.h"

namespace kalvo {

class RunContext;
class RunView;

// The copy worker: carries out one run on `context` from collection to the closing message,
// reporting through `view`, and returns how it ended. The caller has started the run
// (RunContext::TryBeginRun) and runs this on a thread of its own; m_running is clear and no worker is
// alive when it returns. A cancelled run ends at the next check, never in the middle of a copy.
RunResult RunImport(RunContext& context, RunView& view);

}  // namespace kalvo
