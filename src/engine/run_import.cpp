/*
 * Builds the run as a local object and executes it, so its own state ends with the call.
 */
#include "engine/run_import.h"

#include "engine/import_run.h"

namespace kalvo {

RunResult RunImport(RunContext& context, RunListener& events, RunQuestions& questions) {
    ImportRun run(context, events, questions);
    return run.Execute();
}

}  // namespace kalvo
