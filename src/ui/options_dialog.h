#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "app/window_settings.h"
#include "engine/model/import_settings.h"
#include "ui/dialog_controls.h"
#include "ui/options_values.h"

namespace kalvo {

class DialogTemplate;
class MessagePresenter;
class StringTable;

// The options dialog (template 103): the settings the main window does not show. It edits its own
// values and changes the settings only when it is closed with OK. Make a new one for each opening.
//
// The main window opens it only while no run is in progress, and then:
//
//   OptionsDialog dialog(*start.Resources().Dialog(103), start.Texts(), messages, this);
//   OptionsDialog::Result result = dialog.Run(settings, window);
//   if (result.accepted) {
//       // restart timers 101 and 102 with m_picbar_time, 103 with m_detect_time, 104 with m_gl_time;
//       // hand m_glPicture to the scene;
//       // when b_auto_detect: poll the cards (the folder form follows m_CHECK_OTHERTHANDCIM) and
//       //   refresh the card display;
//       // when result.flyingThumbnailsTurnedOff: turn the scene towards the current sources'
//       //   drives (the card list when b_auto_detect, else indir).
//   }
//
// Run normalises settings.m_extensions before the dialog shows, so the normalised list stays also
// when the dialog is cancelled.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    struct Result {
        bool accepted = false;  // closed with OK: the settings and the window's hold the dialog's values
        // The flying thumbnails were on before and are off now, so the scene's view should go back
        // to the drives.
        bool flyingThumbnailsTurnedOff = false;
    };

    // Asks for a folder: owner, title, initial folder; an empty text when the user cancels.
    using FolderChooser = std::function<QString(QWidget*, const QString&, const QString&)>;

    // `messages` shows the message about a text that is too long (the window's own presenter serves);
    // it must outlive the dialog.
    OptionsDialog(const DialogTemplate& dialog, const StringTable& texts, MessagePresenter& messages,
                  QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // Prepare, the modal loop, Conclude.
    Result Run(ImportSettings& settings, WindowSettings& window);

    // Normalises settings.m_extensions in place and shows the settings in the controls. Run's first
    // step; a caller that shows the dialog without its own loop (open(), as the tests do) calls it
    // before, and Conclude once the dialog has closed.
    void Prepare(ImportSettings& settings, const WindowSettings& window);
    // After the dialog has closed: with OK, copies the values into `settings` and `window`; otherwise
    // leaves them.
    Result Conclude(ImportSettings& settings, WindowSettings& window) const;

    // The folder browser of button 1087; QFileDialog's until set. Tests put in one that answers at once.
    // The button first takes the controls into the values as OK does, so that showing them again
    // with the chosen folder keeps what was typed; an edit over its limit shows the message instead
    // of the browser, since showing the values again would undo what the user typed after it.
    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    const DialogControls& Controls() const { return m_controls; }

    // OK (button 1, Enter) takes the controls into the values and closes, unless an edit holds more
    // than its limit: then the message shows and the dialog stays open.
    void accept() override;

private:
    void Connect();
    void ShowValues();
    // Reads every control into the values; false, with the message shown, when an edit's text is
    // longer than its limit or a clock setting does not read, and then no value has changed.
    bool TakeValues();
    bool CheckLengths();
    bool CheckClock();
    std::string TrimmedText(int id) const;
    void SetEditText(int id, const std::string& text);
    int LimitOf(int id) const;
    void KeepDigitsInRange();
    void BrowseViewerFolder();
    void BrowseBackupFolder();

    DialogControls m_controls;
    const StringTable& m_texts;
    MessagePresenter& m_messages;
    // The template's length limits of the edits that have one, as (id, limit) in the template's order.
    std::vector<std::pair<int, int>> m_limits;
    FolderChooser m_chooseFolder;
    OptionsValues m_values;
    bool m_flyingThumbnailsBefore = false;
};

}  // namespace kalvo
