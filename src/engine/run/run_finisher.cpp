#include "engine/run/run_finisher.h"

#include "engine/model/card_service.h"
#include "engine/model/run_clock.h"
#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"

namespace kalvo {

RunFinisher::RunFinisher(const RunInput& input, const RunServices& services, RunListener& events,
                         RunQuestions& questions, const ImportStats& stats)
    : m_input(input),
      m_settings(input.settings),
      m_services(services),
      m_events(events),
      m_questions(questions),
      m_stats(stats),
      m_texts(services.texts) {}

int64_t RunFinisher::Elapsed() const { return m_services.clock.Now() - m_stats.startTime; }

int RunFinisher::FinishNormally() {
    m_events.Receive(RunSummary{m_stats, m_texts.Summary(m_stats, Elapsed())});
    const int ejectResult = EjectCards();
    const bool copied = m_stats.copiedCount != 0;
    m_events.Receive(RunClosing{copied ? RunEnding::Copied : RunEnding::NothingCopied});
    if (copied) {
        ShowCopiedMessage(ejectResult);
    } else {
        ShowNothingCopiedMessage(ejectResult);
    }
    m_events.Receive(RunSettled{m_settings.b_autoquit ? AfterRun::Quit : AfterRun::ShowIdle});
    return ejectResult;
}

int RunFinisher::EjectCards() {
    const ImportSettings& settings = m_settings;
    if (!settings.b_eject) return -1;
    // A drop run names its own files; the cards it came from stay in, whatever they are.
    CardService& cards = m_services.cards;
    const int result = cards.EjectCards(m_input.SourceFolders());
    if (settings.b_auto_detect)
        m_events.Receive(CardsPolled{
            cards.PollCards(CardFolderOf(settings.m_CHECK_OTHERTHANDCIM), settings.m_extensions)});
    return result;
}

// Blinks when the program is to quit by itself and nothing failed. An eject result of -1 (nothing
// ejected) or 0 passes as no failure; a positive one brings the message box, as does a single file
// error.
ClosingStyle RunFinisher::StyleFor(int ejectResult) const {
    // A failure the user has to know about is never only blinked away before the program closes.
    const bool quiet = m_settings.b_autoquit && ejectResult <= 0 && m_stats.errorCount == 0;
    return quiet ? ClosingStyle::Blink : ClosingStyle::MessageBox;
}

void RunFinisher::ShowCopiedMessage(int ejectResult) {
    Close(RunEnding::Copied, m_texts.FinishedMessage(m_stats, Elapsed(), ejectResult), MessageIcon::Information,
          StyleFor(ejectResult));
}

void RunFinisher::ShowNothingCopiedMessage(int ejectResult) {
    Close(RunEnding::NothingCopied, m_texts.NothingCopiedMessage(m_stats, ejectResult), MessageIcon::Warning,
          StyleFor(ejectResult));
}

// A blink is the front end's to pace: the run does not wait for it.
void RunFinisher::Close(RunEnding ending, const std::string& message, MessageIcon icon, ClosingStyle style) {
    m_events.Receive(ClosingMessage{ending, message, style});
    if (style == ClosingStyle::MessageBox) m_questions.ShowMessage(message, icon);
}

void RunFinisher::ShowStatus(const std::string& text) { m_events.Receive(StatusText{text}); }

// The controls come back before the message of a cancelled run: nothing of the run is left to wait for.
void RunFinisher::FinishCancelled() {
    ShowStatus(m_texts.Cancelling());
    m_events.Receive(RunClosing{RunEnding::Cancelled});
    m_events.Receive(RunSettled{AfterRun::Stay});
    const std::string cancelled = m_texts.Cancelled();
    ShowStatus(cancelled);
    Close(RunEnding::Cancelled, cancelled, MessageIcon::Warning, ClosingStyle::MessageBox);
}

}  // namespace kalvo
