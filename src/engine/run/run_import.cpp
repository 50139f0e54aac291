/*
 * Carries out one import by executing a RunSequence that lives only for the call, and fills in the
 * machine's own part of a run's input for the front end to complete.
 */
#include "engine/run/run_import.h"

#include "engine/ledger/import_ledger.h"
#include "engine/pictures/picture_pool.h"
#include "engine/pictures/picture_turner.h"
#include "engine/run/run_sequence.h"
#include "platform/system_info.h"

namespace kalvo {

RunOutput RunImport(const RunInput& input, const RunServices& services, std::atomic<bool>& cancel,
                    RunListener& events, RunQuestions& questions) {
    RunSequence run(input, services, cancel, events, questions);
    return run.Execute();
}

std::chrono::milliseconds LedgerBusyTimeoutFrom(const std::string& text) {
    // At most nine digits keep std::stoll in range, and digits alone rule out signs and spaces:
    // "250" gives 250 ms, "-5" the default.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return ImportLedger::kBusyTimeout;
    return std::chrono::milliseconds(std::stoll(text));
}

RunInput MachineRunInput() {
    RunInput input;
    input.turnCommand = DefaultTurnCommand();
    input.pictureWorkers = DefaultPictureWorkers();
    input.ledgerPath = ImportLedger::DefaultPath();
    input.ledgerBusyTimeout = LedgerBusyTimeoutFrom(EnvironmentValue("KALVO_LEDGER_TIMEOUT_MS"));
    return input;
}

}  // namespace kalvo
