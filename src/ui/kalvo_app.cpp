#include "ui/kalvo_app.h"

#include <QApplication>

#include <cstdio>

#include "app/builtin_strings.h"
#include "app/clock_command.h"
#include "app/file_uri.h"
#include "app/imports_command.h"
#include "app/info_request.h"
#include "app/option_table.h"
#include "app/program_start.h"
#include "app/program_version.h"
#include "platform/process_folder.h"
#include "platform/system_info.h"
#include "platform/user_locale.h"
#include "ui/display_start.h"
#include "ui/main_window.h"
#include "ui/qt_translations.h"
#include "ui/single_instance.h"

namespace kalvo {

namespace {

constexpr char kProgram[] = "kalvo";
constexpr char kTerminalProgram[] = "kalvo-cli";

// Both programs take the same options; the usage names the terminal's, so it names this one here.
std::string UsageOfThisProgram(const std::string& usage) {
    const size_t name = usage.find(kTerminalProgram);
    // Replaces the name in the first line alone. In "Usage: kalvo-cli [options]" it is found at 7,
    // so the first 7 characters, "kalvo" and the rest from 16 are joined. A text without a newline
    // gives npos there, which no found position exceeds, so it is treated as one line.
    if (name == std::string::npos || name > usage.find('\n')) return usage;
    return usage.substr(0, name) + kProgram + usage.substr(name + std::string(kTerminalProgram).size());
}

int AnswerInfoRequest(const InfoRequestWords& words) {
    const InfoRequest asked = words.asked;
    if (asked == InfoRequest::Version) {
        std::printf("%s %s\n", kProgram, ProgramVersion());
        return 0;
    }
    ProgramStart start(ProgramFolder());
    start.LoadLanguage();
    if (asked == InfoRequest::Imported || asked == InfoRequest::ForgetImported)
        return AnswerImportsRequest(start.Texts(), words);
    if (asked == InfoRequest::ClockOffset || asked == InfoRequest::TimeShiftFor)
        return AnswerClockRequest(start.Texts(), start.Store(), words);
    std::fputs(UsageOfThisProgram(UsageText(start.Texts())).c_str(), stdout);
    return 0;
}

// The paths of the file URIs among the arguments, for the window that runs already.
std::vector<std::string> OpenedPaths(const std::vector<std::string>& arguments) {
    std::vector<std::string> paths;
    for (const std::string& word : arguments)
        if (std::optional<std::string> path = LocalPathOfFileUri(word)) paths.push_back(std::move(*path));
    return paths;
}

}  // namespace

KalvoApp::KalvoApp(int& argc, char** argv) : m_argc(argc), m_argv(argv), m_arguments(argv + 1, argv + argc) {}

int KalvoApp::Run() {
    UseUserLocale();
    const InfoRequestWords asked = InfoRequestWordsIn(m_arguments);
    if (asked.asked != InfoRequest::None) return AnswerInfoRequest(asked);
    const std::unique_ptr<QApplication> application = StartOnDisplay(m_argc, m_argv);
    // Qt takes the whole user's locale for the C library, the number format included.
    UseUserLocale();
    return RunWindow();
}

int KalvoApp::RunWindow() {
    // Kalvo.bmp, the help page and relative names in the settings are found from the program's folder.
    SetCurrentFolder(ProgramFolder());
    ProgramStart start(ProgramFolder());
    start.LoadLanguage();
    QtTranslations qtTexts;
    qtTexts.Install(start.Texts().Text(kLanguageCodeText));

    MainWindow* shown = nullptr;
    const auto raise = [&shown] {
        if (shown == nullptr) return false;
        shown->showNormal();
        shown->raise();
        shown->activateWindow();
        return true;
    };
    SingleInstance instance([raise] { raise(); });
    // What the desktop opens the program on while its window is up is imported there, as a drop.
    instance.SetOpen([&shown, raise](const std::vector<std::string>& paths) {
        if (raise()) shown->DropPaths(paths);
    });
    switch (instance.BecomeFirst(OpenedPaths(m_arguments))) {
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
