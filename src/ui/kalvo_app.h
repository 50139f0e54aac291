#pragma once

#include <string>
#include <vector>

namespace kalvo {

// The window program's start-up: --help and --version are answered without a display, a start
// without a display ends with one line; then the program's folder becomes the current folder, the
// language module and string table are chosen, a second start only raises the first one's window,
// and otherwise the main window runs until it closes.
class KalvoApp {
public:
    // `argc` and `argv` as main has them; `argc` lives as long as the program runs.
    KalvoApp(int& argc, char** argv);

    // Runs the program; returns its exit status.
    int Run();

private:
    int RunWindow();

    int& m_argc;
    char** m_argv;
    std::vector<std::string> m_arguments;
};

}  // namespace kalvo
