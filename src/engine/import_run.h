#pragma once

#include <cstddef>
#include <memory>

#include "engine/import_settings.h"
#include "engine/import_stats.h"
#include "engine/run_result.h"
#include "engine/serial_listener.h"
#include "engine/run_texts.h"
#include "engine/string_list.h"

namespace kalvo {

class HandOffList;
class RunContext;
class RunQuestions;

// One run from the first status text to the closing message: collection, naming, confirmation, the
// copy loop and its bookkeeping. The entries and the finishes have classes of their own. The run
// works with the settings and the card list its front end gave it when it began, whatever changes
// later.
class ImportRun {
public:
    ImportRun(RunContext& context, RunListener& events, RunQuestions& questions);
    ~ImportRun();

    RunResult Execute();

private:
    void Prepare();
    void Collect();
    void NameFiles();
    void Confirm();
    void BeginCopyPhase();
    void OpenHandOffList();
    size_t CopyEntries();
    void EndCopyLoop(size_t stoppedAt);
    void WriteHandOffList();
    void Report(RunStep step, const std::string& reason);

    RunContext& m_context;
    SerialListener m_events;
    RunQuestions& m_questions;
    RunTexts m_texts;
    ImportSettings m_settings;
    StringList m_cards;
    ImportStats m_stats;
    RunResult m_result;
    std::unique_ptr<HandOffList> m_hand_off;
};

}  // namespace kalvo
