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
};

// Runs the child to its end. It reads /dev/null and runs in a session of its own, so it has neither
// a terminal on its standard input nor a controlling terminal to ask on, whoever runs the tests.
ChildOutcome RunChild(const ChildLaunch& launch);

}  // namespace kalvo::test
