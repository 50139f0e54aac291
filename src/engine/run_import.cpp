#include "engine/run_import.h"

#include "engine/import_run.h"
#include "engine/run_context.h"

namespace kalvo {

namespace {

// Lets the next run start once this worker has returned, however it returns.
class WorkerLifetime {
public:
    explicit WorkerLifetime(RunContext& context) : m_context(context) {}
    ~WorkerLifetime() { m_context.EndWorker(); }
    WorkerLifetime(const WorkerLifetime&) = delete;
    WorkerLifetime& operator=(const WorkerLifetime&) = delete;

private:
    RunContext& m_context;
};

}  // namespace

RunResult RunImport(RunContext& context, RunView& view) {
    WorkerLifetime lifetime(context);
    ImportRun run(context, view);
    return run.Execute();
}

}  // namespace kalvo
