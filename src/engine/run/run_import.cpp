/*
 * Makes a fresh sequence for each call, so no earlier result carries over.
 */
#include "engine/run/run_import.h"

#include "engine/run/run_sequence.h"

namespace kalvo {

RunResult RunImport(RunContext& context, RunListener& events, RunQuestions& questions) {
    RunSequence run(context, events, questions);
    return run.Execute();
}

}  // namespace kalvo
