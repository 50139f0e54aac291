/*
 * Gathers the problems of a file's steps and turns them into its share of the run's errors, where
 * the file's result is looked at before its problems.
 */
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
        case FileStep::Backup: return "backup";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

void AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult) {
    outcome.problems.push_back({step, reason});
    // The problem is recorded even without a step result to mark.
    if (stepResult != nullptr) *stepResult = StepResult::Failed;
}

int ErrorsOf(const FileOutcome& outcome) {
    if (outcome.result == FileResult::Failed) return 1;
    if (outcome.result == FileResult::Skipped) return 0;
    int errors = 0;
    for (const FileProblem& problem : outcome.problems) {
        const FileStep step = problem.step;
        // Backup problems count here too: a copied file whose thumbnail and backup both failed
        // adds two.
        if (step != FileStep::Copy && step != FileStep::Verify && step != FileStep::Writable) ++errors;
    }
    return errors;
}

}  // namespace kalvo
