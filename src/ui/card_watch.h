#pragma once

#include <functional>

#include "app/new_card_watch.h"
#include "platform/string_list.h"

namespace kalvo {

class DialogControls;
class MessagePresenter;
class ProgressScene;
struct WindowState;
class RunController;
class SettingsPanel;
class SystemCardService;
class StringTable;

// The cards the main window watches: the poll of its timer, the card list it shows (its edit, the
// eject button, the scene's drives), the list the worker polled after its eject, the eject button,
// and the automatic start when a new card is put in. Used on the user interface thread.
class CardWatch {
public:
    // `autoStart` starts a run on a new card when the automatic start box is ticked; `panel` shows
    // the card list in its box and takes the detection button into the settings.
    CardWatch(DialogControls& controls, WindowState& state, SystemCardService& cards,
              const RunController& run, ProgressScene& scene, MessagePresenter& messages,
              const StringTable& texts, std::function<void()> autoStart, SettingsPanel& panel);

    // Polls the cards into the window's card list.
    void PollCards();
    // Timer 103's step: polls the cards and starts a run on a new one when the automatic start box
    // is ticked.
    void PollForCards();
    // Shows the card list after a poll: its edit, the eject button, the scene's drives.
    void RefreshCardDisplay();
    // Takes the card list the worker polled after its eject as the window's own, and shows it.
    void ShowPolledCards(const StringList& cards);
    // The eject button.
    void EjectCards();
    // The folders whose drives the scene shows: the cards with detection on, else the input folders.
    StringList SourceDrives() const;

private:
    DialogControls& m_controls;
    WindowState& m_state;
    SystemCardService& m_cards;
    const RunController& m_run;
    ProgressScene& m_scene;
    MessagePresenter& m_messages;
    const StringTable& m_texts;
    std::function<void()> m_autoStart;
    NewCardWatch m_newCards;
    SettingsPanel& m_panel;
};

}  // namespace kalvo
