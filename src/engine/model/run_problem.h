#pragma once

#include <string>

namespace kalvo {

// The part of a run, outside any one file, that a problem belongs to.
enum class RunStep {
    Collect,      // opening an input folder (or a card's folder) to collect its files
    HandOffList,  // reading or writing the companion viewer's hand-off list
    Verify,       // reading the copies back from their disk
    Backup,       // the backup folder's drive, before the copies are made
    Ledger,       // opening, reading or writing the import ledger
};

// A short English name of the step, for logs and tests ("collect", "hand-off list"); the terminal
// takes its names from the string table.
const char* RunStepName(RunStep step);

// A failure of the run itself: nothing of it shows in the outcome of a file, yet the run did not do
// all it was asked to. The reason names the action and the folder or file, with the system's reason.
// A warning tells what the run did less thoroughly than asked without failing it.
struct RunProblem {
    RunStep step = RunStep::Collect;
    std::string reason;
    bool warning = false;
    friend bool operator==(const RunProblem&, const RunProblem&) = default;
};

}  // namespace kalvo
