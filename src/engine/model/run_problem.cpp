/*
 * Gives each step of a run a fixed text, a string literal that the caller must not free.
 */
#include "engine/model/run_problem.h"

namespace kalvo {

const char* RunStepName(RunStep step) {
    switch (step) {
        case RunStep::Collect: return "collect";
        case RunStep::HandOffList: return "hand-off list";
        case RunStep::Verify: return "verify";
        case RunStep::Backup: return "backup";
        case RunStep::Ledger: return "import ledger";
    }
    // Only a value outside the enumeration gets here.
    return "?";
}

}  // namespace kalvo
