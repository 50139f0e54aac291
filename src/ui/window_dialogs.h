#pragma once

#include <memory>

#include "app/settings_store.h"

class QWidget;

namespace kalvo {

class NamingHelpWindow;
class ProgramStart;
class ProgressScene;

// The main window's small dialogs and pages, opened over it: the about box, the window size, the
// naming help and the help page. Used on the user interface thread.
class WindowDialogs {
public:
    WindowDialogs(QWidget& window, ProgramStart& start, ProgressScene& scene);
    ~WindowDialogs();

    void ShowAbout();
    // The mode takes effect at the next start; Cancel writes nothing.
    void ChooseWindowSize();
    // One window, shown again on every click.
    void ShowNamingHelp();
    void OpenHelpPage();

private:
    QWidget& m_window;
    ProgramStart& m_start;
    ProgressScene& m_scene;
    std::unique_ptr<NamingHelpWindow> m_namingHelp;
    WindowSizeMode m_sizeMode;
};

}  // namespace kalvo
