#pragma once

#include <cstddef>
#include <memory>

#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_result.h"
#include "engine/model/run_texts.h"
#include "engine/run/serial_listener.h"
#include "platform/string_list.h"

namespace kalvo {

class HandOffList;
class RunContext;
class RunQuestions;

// One run from the first status text to the closing message: collection, naming, confirmation, the
// copy loop and its bookkeeping. The entries and the finishes have classes of their own. The run
// works with the settings and the card list its front end gave it when it began, whatever changes
// later.
class RunSequence {
public:
    RunSequence(RunContext& context, RunListener& events, RunQuestions& questions);
    ~RunSequence();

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
