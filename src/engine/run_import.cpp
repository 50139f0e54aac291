#include "engine/run_import.h"

#include "engine/import_run.h"

namespace kalvo {

RunResult RunImport(RunContext& context, RunView& view) {
    ImportRun run(context, view);
    return run.Execute();
}

}  // namespace kalvo
