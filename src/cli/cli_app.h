#pragma once

#include <string>
#include <vector>

namespace kalvo {

// Exit statuses of kalvo-cli.
enum class CliExit : int {
    Ok = 0,              // nothing failed
    FilesFailed = 1,     // files failed, the run was cancelled or declined, there was no card, or a
                         // card could not be ejected
    BadCommandLine = 2,  // an option was not accepted
};

// The headless front end: reads and counts like the window (Kalvo.ini next to the program, the run
// counters), applies the command line, runs one import on this thread and saves the run counters.
// It never writes the other settings.
class CliApp {
public:
    explicit CliApp(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

    CliExit Run();

private:
    std::vector<std::string> m_arguments;
};

}  // namespace kalvo
