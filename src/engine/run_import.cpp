#include "engine/run_import.h"

#include "engine/import_run.h"

namespace kalvo {

void RunImport(RunContext& context, RunView& view) {
    ImportRun run(context, view);
    run.Execute();
}

}  // namespace kalvo
