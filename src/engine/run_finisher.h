#pragma once

#include <string>

#include "engine/import_settings.h"
#include "engine/import_stats.h"
#include "engine/run_texts.h"

namespace kalvo {

class RunContext;
class RunView;

// Whether the closing message waits for a click or blinks in the status text.
enum class ClosingStyle { MessageBox, Blink };

// The end of a run after its copy loop: the normal finish (summary, eject, closing message, automatic
// quit) and the cancelled finish.
class RunFinisher {
public:
    // `settings` are the run's own.
    RunFinisher(RunContext& context, const ImportSettings& settings, RunView& view, const ImportStats& stats);

    // Returns the eject result: -1 nothing ejected, 0 every card ejected, else the failed drives.
    int FinishNormally();
    void FinishCancelled();

private:
    int EjectCards();
    void ShowCopiedMessage(int ejectResult);
    void ShowNothingCopiedMessage(int ejectResult);
    ClosingStyle StyleFor(int ejectResult) const;
    void Blink(const std::string& message, int times);
    void ShowBar(double percent);
    int64_t Elapsed() const;

    RunContext& m_context;
    const ImportSettings& m_settings;
    RunView& m_view;
    const ImportStats& m_stats;
    RunTexts m_texts;
};

}  // namespace kalvo
