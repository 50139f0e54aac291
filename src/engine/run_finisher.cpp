/*
 * Closes a run in one of two ways. The normal finish shows the summary, ejects the cards and uses
 * the eject result to choose the wording and style of the closing message; the cancelled finish
 * ejects nothing and always shows a box. Both tell the view that closing begins before they ask it
 * to update its controls.
 */
#include "engine/run_finisher.h"

#include <chrono>

#include "engine/card_service.h"
#include "engine/run_clock.h"
#include "engine/run_context.h"
#include "engine/run_view.h"

namespace kalvo {
namespace {

constexpr int kBlinksAfterCopies = 3;
constexpr int kBlinksAfterNothing = 6;
constexpr std::chrono::milliseconds kBlinkDark{70};
constexpr std::chrono::milliseconds kBlinkLit{500};

}  // namespace

RunFinisher::RunFinisher(RunContext& context, const ImportSettings& settings, const StringList& cards, RunView& view,
                         const ImportStats& stats)
    : m_context(context),
      m_settings(settings),
      m_cards(cards),
      m_view(view),
      m_stats(stats),
      m_texts(context.Texts()) {}

// Reads the clock anew at each call, so the closing message also counts the time the eject took: a
// summary at 100 s and a 5 s eject give 105 s.
int64_t RunFinisher::Elapsed() const { return m_context.Clock().Now() - m_stats.startTime; }

int RunFinisher::FinishNormally() {
    m_view.ShowStrip();
    m_view.SetStatusText(m_texts.Summary(m_stats, Elapsed()));
    // Ejecting still belongs to the run's work, so it comes before BeginClosing.
    const int ejectResult = EjectCards();
    m_view.BeginClosing();
    m_view.ClearSceneRunFlag();

    if (m_stats.copiedCount != 0) {
        ShowCopiedMessage(ejectResult);
    } else {
        ShowNothingCopiedMessage(ejectResult);
    }

    m_view.UpdateControlStates();
    ShowBar(0);
    m_view.ShowStrip();
    // The close request comes after the message was dismissed or has blinked, and the strip is
    // then not reset.
    if (m_settings.b_autoquit) {
        m_view.RequestClose();
        return ejectResult;
    }
    m_view.ResetStripToIdle();
    return ejectResult;
}

int RunFinisher::EjectCards() {
    const ImportSettings& settings = m_settings;
    if (!settings.b_eject) return -1;
    // A drop run names its own files; the cards it came from stay in, whatever they are.
    const StringList ejectList = m_context.m_drop_count == 0 ? SourceFolders(settings, m_cards) : StringList();
    CardService& cards = m_context.Cards();
    const int result = cards.EjectCards(ejectList);
    // Polled after the eject so that the list reflects it; without automatic detection there is no
    // detected list to refresh.
    if (settings.b_auto_detect) m_view.CardsPolled(cards.PollCards(CardFolderOf(settings.m_CHECK_OTHERTHANDCIM)));
    return result;
}

// With automatic quit and no errors, -1 and 0 blink; 2 failed drives or a single error bring up
// the box.
ClosingStyle RunFinisher::StyleFor(int ejectResult) const {
    // A failure the user has to know about is never only blinked away before the program closes.
    const bool quiet = m_settings.b_autoquit && ejectResult <= 0 && m_stats.errorCount == 0;
    return quiet ? ClosingStyle::Blink : ClosingStyle::MessageBox;
}

void RunFinisher::ShowCopiedMessage(int ejectResult) {
    m_view.ShowCaption("FINISHED");
    // The bar stays full while the message shows; FinishNormally empties it afterwards.
    ShowBar(100);
    const std::string message = m_texts.FinishedMessage(m_stats, Elapsed(), ejectResult);
    if (StyleFor(ejectResult) == ClosingStyle::Blink) {
        Blink(message, kBlinksAfterCopies);
        return;
    }
    m_view.ShowMessageBox(message, MessageIcon::Information);
}

void RunFinisher::ShowNothingCopiedMessage(int ejectResult) {
    ShowBar(0);
    const std::string message = m_texts.NothingCopiedMessage(m_stats, ejectResult);
    if (StyleFor(ejectResult) == ClosingStyle::Blink) {
        Blink(message, kBlinksAfterNothing);
        return;
    }
    m_view.ShowMessageBox(message, MessageIcon::Warning);
}

// Holds the worker for 570 ms a round, about 1.7 s for 3 rounds and 3.4 s for 6, and ends with the
// message showing.
void RunFinisher::Blink(const std::string& message, int times) {
    RunClock& clock = m_context.Clock();
    for (int i = 0; i < times; ++i) {
        m_view.SetStatusText("");
        clock.Sleep(kBlinkDark);
        m_view.SetStatusText(message);
        clock.Sleep(kBlinkLit);
    }
}

// The target is set before drawing, and the drawn bar is then copied to its window.
void RunFinisher::ShowBar(double percent) {
    m_view.SetProgressTarget(percent);
    m_view.DrawProgressBar();
    m_view.ShowProgressBar();
}

void RunFinisher::FinishCancelled() {
    m_view.SetStatusText(m_texts.Cancelling());
    // RequestCancel can set this again while m_running is true; TryBeginRun clears it for the next
    // run.
    m_context.m_cancel = false;
    m_view.BeginClosing();
    m_view.UpdateControlStates();
    m_view.DrawProgressBar();
    m_view.ShowProgressBar();
    m_view.ShowStrip();

    m_view.ClearSceneRunFlag();
    ShowBar(0);
    m_view.ShowStrip();

    const std::string cancelled = m_texts.Cancelled();
    m_view.SetStatusText(cancelled);
    m_view.ShowCaption("CANCELED");
    // Comes last because it blocks the worker until the user dismisses it.
    m_view.ShowMessageBox(cancelled, MessageIcon::Warning);
}

}  // namespace kalvo
