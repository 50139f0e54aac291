#pragma once

#include <QApplication>

#include <memory>

namespace kalvo {

// The exit status of a start that finds no display to open its window on.
constexpr int kNoDisplayStatus = 2;

// The application on the display. Qt ends a process whose display or platform cannot be opened
// with an abort and several lines of advice; this ends it with one line on standard error that
// points to kalvo-cli, and kNoDisplayStatus. The messages Qt gives while it opens the display are
// shown once it has opened it.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv);

}  // namespace kalvo
