#include "ui/kalvo_app.h"

#include <QApplication>

#include <cstdio>

#include "app/program_start.h"
#include "platform/process_folder.h"
#include "platform/system_info.h"
#include "ui/main_window.h"
#include "ui/single_instance.h"

namespace kalvo {

int KalvoApp::Run() {
    // Kalvo.bmp, the help page and relative names in the settings are found from the program's folder.
    SetCurrentFolder(ProgramFolder());
    ProgramStart start(ProgramFolder());
    start.LoadLanguage();

    MainWindow* shown = nullptr;
    SingleInstance instance([&shown] {
        if (shown == nullptr) return;
        shown->showNormal();
        shown->raise();
        shown->activateWindow();
    });
    switch (instance.BecomeFirst()) {
        case InstanceRole::First: break;
        case InstanceRole::Raised: return 0;
        case InstanceRole::Unanswered:
            std::fprintf(stderr, "kalvo: Kalvo runs already but does not answer (%s)\n",
                         qPrintable(instance.Failure()));
            return 1;
        case InstanceRole::Unguarded:
            std::fprintf(stderr, "kalvo: a second start will not find this window (%s)\n",
                         qPrintable(instance.Failure()));
            break;
    }

    start.LoadSettings(CurrentTime());
    MainWindow window(start);
    shown = &window;
    window.show();
    window.Initialise(m_arguments);
    QApplication::exec();
    shown = nullptr;
    return 0;
}

}  // namespace kalvo
