#pragma once

#include "engine/model/run_result.h"

namespace kalvo {

class RunContext;
class RunListener;
class RunQuestions;

// The copy worker: carries out one run on `context` from collection to the closing message,
// reporting its events to `events` and asking `questions` what it must wait for, and returns how it
// ended. The caller runs one at a time on a context, with m_cancel clear at the start; RunClosing
// tells it where the run's work ends and its closing part begins. A cancelled run ends at the next
// check, never in the middle of a copy.
RunResult RunImport(RunContext& context, RunListener& events, RunQuestions& questions);

}  // namespace kalvo
