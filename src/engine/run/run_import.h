#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "engine/model/run_input.h"
#include "engine/model/run_output.h"
#include "engine/model/run_services.h"

namespace kalvo {

class RunListener;
class RunQuestions;

// The copy worker: carries out one run on `input` from collection to the closing message with the
// front end's `services`, reporting its events to `events` and asking `questions` what it must wait
// for, and returns what it produced. `cancel` is the one thing the run shares with its front end:
// the front end sets it to stop the run at its next check and clears it before the next run starts;
// the run sets it itself when the user stops it at the confirmation. RunClosing tells the front end
// where the run's work ends and its closing part begins. A cancelled run ends at the next check,
// never in the middle of a copy.
RunOutput RunImport(const RunInput& input, const RunServices& services, std::atomic<bool>& cancel,
                    RunListener& events, RunQuestions& questions);

// An input with this machine's rotation command, picture threads and the user's import ledger (its
// busy timeout from KALVO_LEDGER_TIMEOUT_MS), the rest left to the front end.
RunInput MachineRunInput();

// The milliseconds of KALVO_LEDGER_TIMEOUT_MS; the ledger's own timeout when it is unset or no number.
std::chrono::milliseconds LedgerBusyTimeoutFrom(const std::string& text);

}  // namespace kalvo
