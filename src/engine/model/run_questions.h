#pragma once

#include <string>

#include "engine/model/run_problem.h"

namespace kalvo {

enum class MessageIcon { Error, Warning, Information };

// The answer of the confirmation step so far.
enum class ConfirmAnswer {
    Pending,   // the user has not answered yet
    Continue,  // copy the plan
    Stop,      // end the run as cancelled
};

// The few things a run waits for its front end to answer, asked on the worker's thread. The front
// end answers without waiting for the worker (the window's user interface thread never does).
class RunQuestions {
public:
    virtual ~RunQuestions() = default;

    // The answer to the plan of the last PlanToConfirm so far; the run asks every 100 ms until it is
    // not Pending or the run was cancelled.
    virtual ConfirmAnswer ConfirmationAnswer() = 0;
    // A message with the title "Kalvo" and an OK button; returns once it was dismissed.
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
    // A failure of the run outside any one file (an input folder that cannot be opened, a hand-off
    // list that cannot be written), as it happens; returns once it was shown (and dismissed).
    virtual void ShowProblem(const RunProblem& problem) = 0;
};

}  // namespace kalvo
