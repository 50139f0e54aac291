#pragma once

#include <functional>
#include <string>

#include "app/naming_preview.h"
#include "engine/model/import_settings.h"
#include "engine/model/run_questions.h"
#include "platform/string_list.h"
#include "ui/settings_binding.h"

class QWidget;

namespace kalvo {

class DialogControls;
class MessagePresenter;
class ProgramStart;
class ProgressScene;
struct WindowState;

// The settings the main window edits in its controls: read into the window's settings record,
// cleaned, and shown back; the naming preview that follows the last edited field; the buttons that
// add, remove and browse folders, choose the pad colour and the size rule, warn about the overwrite
// rule, and save the settings. Used on the user interface thread.
class SettingsPanel {
public:
    // `window` is the parent of the folder browsers and the colour dialog; `updateControlStates`
    // enables the window's controls again after a choice that changes them; `sourceDrives` answers
    // the folders whose drives the scene shows.
    SettingsPanel(QWidget& window, DialogControls& controls, ProgramStart& start, WindowState& state,
                  MessagePresenter& messages, ProgressScene& scene, std::function<void()> updateControlStates,
                  std::function<StringList()> sourceDrives, CardListBox::MountFolderOf mountFolderOf);

    // Reads the controls into the settings, cleaned, and shows the cleaned values.
    void TakeControlValues();
    // Reads the detection radio button alone into b_auto_detect.
    void TakeAutoDetect() { m_binding.TakeAutoDetect(m_state.settings); }
    // Shows the settings and the card list in the controls.
    void Show();
    // Shows `cardDirs` in the card list.
    void ShowCards(const StringList& cardDirs) { m_binding.ShowCards(cardDirs); }
    void SaveSettings();
    void AddInputFolder();
    void RemoveLastInputFolder();
    void BrowseFolder(std::string ImportSettings::*folder, int titleText);
    void WarnAboutOverwrite();
    void ChooseSizeRule(int index);
    void ChoosePadColour();
    void PaintPadSwatch();
    void EditInputFolders();
    void EditFolder(std::string ImportSettings::*folder, int editId, PreviewKind kind);
    void EditPattern(std::string ImportSettings::*pattern, int editId, PreviewKind kind);

private:
    void RefreshNamingPreview(PreviewKind kind);
    void ShowText(int textId, MessageIcon icon);

    QWidget& m_window;
    DialogControls& m_controls;
    ProgramStart& m_start;
    WindowState& m_state;
    MessagePresenter& m_messages;
    ProgressScene& m_scene;
    std::function<void()> m_updateControlStates;
    std::function<StringList()> m_sourceDrives;
    SettingsBinding m_binding;
    int64_t m_startTime;
};

}  // namespace kalvo
