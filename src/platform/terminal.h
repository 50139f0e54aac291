#pragma once

#include <string>

namespace kalvo {

class StopSignals;

enum class Stream { Out, Err };

// True when the stream is a terminal (a progress bar is drawn only there).
bool IsTerminal(Stream stream);

// True when TERM names a terminal that knows no escapes and cannot go back on a line ("dumb", as
// editors' shells and some build logs say): no line is redrawn there.
bool IsDumbTerminal();

// Columns of the terminal behind standard output; 80 when unknown.
int TerminalColumns();

// How a question on the terminal ended.
enum class TerminalAnswer {
    Given,        // a line was typed
    None,         // no terminal to ask on, or it reached its end
    Interrupted,  // `stop` caught a signal while the question waited
};

// Asks `question` on the controlling terminal and reads the answer line there: standard output and
// standard input may be a pipe or a file, and a question there would be lost in the data. Without a
// terminal the question goes to standard error, on a line of its own, and no answer comes.
TerminalAnswer AskOnTerminal(const std::string& question, std::string& answer, const StopSignals* stop);

}  // namespace kalvo
