#pragma once

#include <string>

#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_event.h"
#include "engine/model/run_questions.h"
#include "engine/model/run_texts.h"
#include "platform/string_list.h"

namespace kalvo {

class RunContext;
class RunListener;

// The end of a run after its copy loop: the normal finish (summary, eject, closing message, automatic
// quit) and the cancelled finish.
class RunFinisher {
public:
    // `settings` and `cards` are the run's own.
    RunFinisher(RunContext& context, const ImportSettings& settings, const StringList& cards, RunListener& events,
                RunQuestions& questions, const ImportStats& stats);

    // Returns the eject result: -1 nothing ejected, 0 every card ejected, else the failed drives.
    int FinishNormally();
    void FinishCancelled();

private:
    int EjectCards();
    void ShowCopiedMessage(int ejectResult);
    void ShowNothingCopiedMessage(int ejectResult);
    ClosingStyle StyleFor(int ejectResult) const;
    void Close(RunEnding ending, const std::string& message, MessageIcon icon, ClosingStyle style);
    void ShowStatus(const std::string& text);
    int64_t Elapsed() const;

    RunContext& m_context;
    const ImportSettings& m_settings;
    const StringList& m_cards;
    RunListener& m_events;
    RunQuestions& m_questions;
    const ImportStats& m_stats;
    RunTexts m_texts;
};

}  // namespace kalvo
