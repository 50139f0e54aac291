#pragma once

#include <string>
#include <vector>

namespace kalvo {

// The window program's start-up: the program's folder becomes the current folder, the language module
// and string table are chosen, a second start only raises the first one's window, and otherwise the
// main window runs until it closes.
class KalvoApp {
public:
    explicit KalvoApp(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

    // Runs the program; returns its exit status. A QApplication exists.
    int Run();

private:
    std::vector<std::string> m_arguments;
};

}  // namespace kalvo
