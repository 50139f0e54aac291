#include "engine/model/file_outcome.h"

namespace kalvo {

const char* StepName(FileStep step) {
    switch (step) {
        case FileStep::Copy: return "copy";
        case FileStep::Verify: return "verify";
        case FileStep::Writable: return "make writable";
        case FileStep::Turn: return "turn";
        case FileStep::Thumbnail: return "thumbnail";
        case FileStep::Delete: return "delete source";
        case FileStep::FileTime: return "set file time";
    }
    return "?";
}

void AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult) {
    outcome.problems.push_back({step, reason});
    if (stepResult != nullptr) *stepResult = StepResult::Failed;
}

bool CountsAsError(FileStep step) {
    return step != FileStep::Copy && step != FileStep::Verify && step != FileStep::Writable;
}

}  // namespace kalvo
