#pragma once

#include <string>

#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_event.h"
#include "engine/model/run_input.h"
#include "engine/model/run_questions.h"
#include "engine/model/run_services.h"
#include "engine/model/run_texts.h"

namespace kalvo {

class RunListener;

// The end of a run after its copy loop: the normal finish (summary, eject, closing message, automatic
// quit) and the cancelled finish.
class RunFinisher {
public:
    RunFinisher(const RunInput& input, const RunServices& services, RunListener& events,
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

    const RunInput& m_input;
    const ImportSettings& m_settings;
    RunServices m_services;
    RunListener& m_events;
    RunQuestions& m_questions;
    const ImportStats& m_stats;
    RunTexts m_texts;
};

}  // namespace kalvo
