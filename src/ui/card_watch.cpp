#include "ui/card_watch.h"

#include <utility>

#include "app/system_card_service.h"
#include "app/string_table.h"
#include "scene/progress_scene.h"
#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/run_controller.h"
#include "ui/settings_panel.h"

namespace kalvo {

namespace {

constexpr int kNoCardToEject = 131;

}  // namespace

CardWatch::CardWatch(DialogControls& controls, WindowState& state, SystemCardService& cards,
                     const RunController& run, ProgressScene& scene, MessagePresenter& messages,
                     const StringTable& texts, std::function<void()> autoStart, SettingsPanel& panel)
    : m_controls(controls),
      m_state(state),
      m_cards(cards),
      m_run(run),
      m_scene(scene),
      m_messages(messages),
      m_texts(texts),
      m_autoStart(std::move(autoStart)),
      m_newCards([&cards](const std::string& folder) { return cards.DriveLetterOf(folder); }),
      m_panel(panel) {}

void CardWatch::PollCards() {
    m_state.cardDirs = m_cards.PollCards(CardFolderOf(m_state.settings.m_CHECK_OTHERTHANDCIM),
                                         m_state.settings.m_extensions);
}

// Card polling pauses unless the run is idle: the worker polls after its eject, and a new card seen
// during the closing message would be taken as seen without a run.
// Every poll counts as a look at the cards, the box ticked or not: a card that was in before the box
// was ticked is no new card, so neither ticking it nor saving the settings imports that card. The
// box as the user sees it decides, not the setting as last taken from it: an unticked box never
// imports (and deletes) a card behind the user's back. Without detection the volumes are looked at
// all the same, so that typed folders on a card put in since show under its letter.
void CardWatch::PollForCards() {
    if (!m_run.Idle()) return;
    if (!m_state.settings.b_auto_detect) {
        m_cards.Refresh();
        return;
    }
    PollCards();
    RefreshCardDisplay();
    const bool newCard = m_newCards.HasNewCard(m_state.cardDirs);
    if (newCard && m_controls.IsChecked(ids::kAutoStart)) m_autoStart();
}

void CardWatch::RefreshCardDisplay() {
    m_panel.ShowCards(m_state.cardDirs);
    m_panel.TakeAutoDetect();
    const bool autoDetect = m_state.settings.b_auto_detect;
    m_controls.SetEnabled(ids::kEject, !m_run.Running() && autoDetect && !m_state.cardDirs.Empty());
    m_scene.SetDriveSet(m_state.cardDirs);
}

void CardWatch::ShowPolledCards(const StringList& cards) {
    m_state.cardDirs = cards;
    RefreshCardDisplay();
}

void CardWatch::EjectCards() {
    if (!m_state.settings.b_auto_detect) return;
    if (m_state.cardDirs.Empty()) {
        m_messages.Show(m_texts.Text(kNoCardToEject), MessageIcon::Error);
        return;
    }
    m_cards.EjectCards(m_state.cardDirs);
    PollCards();
    RefreshCardDisplay();
}

StringList CardWatch::SourceDrives() const {
    const ImportSettings& s = m_state.settings;
    return s.b_auto_detect ? m_state.cardDirs : s.indir;
}

}  // namespace kalvo
