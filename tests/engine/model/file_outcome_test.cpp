/*
 * Checks how many errors a file adds to the count, given its result and the problems noted on the
 * way.
 */
#include "engine/model/file_outcome.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvo {
namespace {

// The result decides first: a failed file is one error even with no problem noted, and a skipped
// one is none even with a problem. For a copied file only some steps count, four of the seven in
// `all`, and a step noted twice counts twice.
TEST(ErrorsOfTest, AFileNotCopiedCountsOnceAndACopiedOneEachLaterProblem) {
    const std::vector<FileStep> all = {FileStep::Copy,      FileStep::Verify, FileStep::Writable, FileStep::Turn,
                                       FileStep::Thumbnail, FileStep::Delete, FileStep::FileTime};
    const struct {
        FileResult result;
        std::vector<FileStep> problems;
        int errors;
    } cases[] = {
        {FileResult::Failed, {}, 1},
        {FileResult::Failed, all, 1},
        {FileResult::Skipped, {}, 0},
        {FileResult::Skipped, {FileStep::Turn}, 0},
        {FileResult::Copied, {}, 0},
        // The copy made again after a broken turn had a problem of its own, and still took its name.
        {FileResult::Copied, {FileStep::Turn, FileStep::Copy}, 1},
        {FileResult::Copied, all, 4},
        {FileResult::Copied, {FileStep::Thumbnail, FileStep::Thumbnail}, 2},
    };
    for (const auto& c : cases) {
        FileOutcome outcome;
        outcome.result = c.result;
        for (FileStep step : c.problems) AddProblem(outcome, step, "reason");
        SCOPED_TRACE(std::to_string(static_cast<int>(c.result)) + " with " + std::to_string(c.problems.size()));
        EXPECT_EQ(ErrorsOf(outcome), c.errors);
    }
}

}  // namespace
}  // namespace kalvo
