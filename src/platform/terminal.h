#pragma once

#include <atomic>
#include <string>

namespace kalvo {

enum class Stream { Out, Err };

// True when the stream is a terminal (a progress bar is drawn only there).
bool IsTerminal(Stream stream);

// Columns of the terminal behind standard output; 80 when unknown.
int TerminalColumns();

// Reads one line from the controlling terminal (not standard input, which may carry data).
// False when there is no terminal or it reaches its end.
bool ReadTerminalLine(std::string& line);

// The first Ctrl+C sets `cancel`, so a run can finish the file in hand and stop cleanly; a second
// one ends the process at once. The flag must outlive the process's run.
void InstallInterruptHandler(std::atomic<bool>& cancel);

}  // namespace kalvo
