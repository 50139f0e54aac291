#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/model/import_stats.h"
#include "engine/model/run_input.h"
#include "engine/model/run_output.h"
#include "engine/model/run_services.h"
#include "engine/model/run_texts.h"
#include "engine/run/serial_listener.h"

namespace kalvo {

class HandOffList;
class RunLedger;
struct LedgerResult;
class RunQuestions;

// One run from the first status text to the closing message: collection, naming, confirmation, the
// copy loop and its bookkeeping. The entries and the finishes have classes of their own. The run
// works with the input its front end gave it when it began, whatever changes later.
class RunSequence {
public:
    RunSequence(const RunInput& input, const RunServices& services, std::atomic<bool>& cancel,
                RunListener& events, RunQuestions& questions);
    ~RunSequence();

    RunOutput Execute();

private:
    void Prepare();
    void Collect();
    void NameFiles();
    void Confirm();
    void BeginCopyPhase();
    void WarnOfBackupSpace();
    void OpenHandOffList();
    size_t CopyEntries();
    std::unique_ptr<RunLedger> OpenLedger();
    void ReportLedgerFault(const LedgerResult& fault);
    void EndCopyLoop(size_t stoppedAt);
    void WriteHandOffList();
    void Report(RunStep step, const std::string& reason, bool warning = false);

    const RunInput& m_input;
    const ImportSettings& m_settings;
    RunServices m_services;
    std::atomic<bool>& m_cancel;
    SerialListener m_events;
    RunQuestions& m_questions;
    RunTexts m_texts;
    ImportStats m_stats;
    RunOutput m_output;
    std::unique_ptr<HandOffList> m_hand_off;
};

}  // namespace kalvo
