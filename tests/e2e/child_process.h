#pragma once

#include <string>
#include <vector>

namespace kalvo::test {

// What one finished child process left behind.
struct ChildOutcome {
    bool started = false;
    int exitCode = -1;  // -1 when a signal ended it
    std::string out;
    std::string err;
};

// How to start one child: the program and its arguments, the whole environment ("NAME=value"), the
// working folder, and a folder where its standard output and error are collected.
struct ChildLaunch {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::string workFolder;
    std::string captureFolder;
    // A terminal device (the far end of a pseudo-terminal) that becomes the child's controlling
    // terminal; none when empty.
    std::string terminal;
    // Standard output goes onto that terminal, as a shell starts a program, instead of the capture.
    bool outputOnTerminal = false;
};

// Runs the child to its end. It reads /dev/null and runs in a session of its own, so it has neither
// a terminal on its standard input nor a controlling terminal to ask on, whoever runs the tests,
// unless the launch names one.
ChildOutcome RunChild(const ChildLaunch& launch);

// A child that runs while the test goes on, started as RunChild starts one, except that its standard
// output comes through a pipe of one page that the test reads line by line: the test knows how far
// the child got, and a child that writes more waits until the test reads on. A child still running
// when the object goes is killed.
class RunningChild {
public:
    explicit RunningChild(const ChildLaunch& launch);
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool Started() const { return m_pid > 0; }
    // The next line of standard output, without its line end; false at the output's end.
    bool ReadLine(std::string& line);
    void Signal(int signal) const;
    // Reads standard output to its end and waits for the child: `out` holds the whole output.
    ChildOutcome Finish();

private:
    bool ReadMore();

    int m_pid = -1;
    int m_out = -1;
    std::string m_errPath;
    std::string m_read;     // everything read so far
    size_t m_consumed = 0;  // of m_read, what ReadLine has handed out
};

}  // namespace kalvo::test
