#pragma once

#include "platform/string_list.h"
#include "ui/card_list_box.h"
#include "ui/window_state.h"

namespace kalvo {

class DialogControls;

// Moves the settings of the main window between its controls and the window's records: every edit,
// check box, radio button and the size rule list of the window that edits a setting, and the card
// list it shows.
class SettingsBinding {
public:
    // `mountFolderOf` names the folder a card's volume is mounted on, for the card list's labels.
    SettingsBinding(DialogControls& controls, CardListBox::MountFolderOf mountFolderOf);

    // Writes every bound setting into its control, in the binding's order: the five texts, the card
    // list, the two sizes, the size rule and the check states.
    void Show(const WindowState& state);

    // Reads every bound control into its setting, cleaned as a run needs it (folder lists and paths
    // end in the separator, name patterns lose ":" "*" and ".jpg", sizes are clamped to 16..3200),
    // then shows the cleaned values.
    void Take(WindowState& state);
    // Takes the detection radio button alone into b_auto_detect. The setting follows that button in
    // this class only: in Take, and here whenever the window's control states or its card display
    // are brought up to date.
    void TakeAutoDetect(ImportSettings& settings) const;

    // Shows `cardDirs` in the card list alone.
    void ShowCards(const StringList& cardDirs) { m_cardList.Show(cardDirs); }

    // The size a size edit's text gives: its leading decimal number, clamped to 16..3200.
    static int32_t SizeOf(const std::string& text);

private:
    DialogControls& m_controls;
    CardListBox m_cardList;
};

}  // namespace kalvo
