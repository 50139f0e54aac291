#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvo {

// The step of one file's import that a problem belongs to.
enum class FileStep {
    Copy,       // reading the source, writing the copy, giving it its name
    Verify,     // reading the copy back against the source before the source is deleted
    Writable,   // clearing the copy's read-only attribute
    Turn,       // turning the picture upright
    Thumbnail,  // writing the thumbnail
    Delete,     // deleting the source
    FileTime,   // giving the copy or its thumbnail the source's file time
    Backup,     // writing, checking or naming the copy in the backup folder
};

// A short English name of the step, for logs and tests ("copy", "turn", ...); the terminal takes
// its names from the string table.
const char* StepName(FileStep step);

// One failed step and the reason the system or the program gave for it.
struct FileProblem {
    FileStep step = FileStep::Copy;
    std::string reason;
    friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

enum class FileResult {
    Copied,   // the copy is under its name; later steps may still have problems
    Skipped,  // not copied, by the collision rule or because the name holds this run's own copy
    Failed,   // not copied (or copied but not made writable, as the run counts it); the source stays
};

// Why a file was skipped.
enum class SkipReason {
    NameTaken,            // the collision rule: a file is under its name already (or under every serial name)
    HoldsThisRunsCopy,    // the name holds the copy this run made of another source
    HoldsAnotherPicture,  // overwriting while sources are deleted: the name holds a picture that may exist nowhere else
    ImportedBefore,       // the import ledger holds its content: `dest` is where it went then, `importedOn` when
    ShotNotImported,      // a companion whose shot was not copied there goes nowhere either
};

// Whether a step that the settings may ask for was done.
enum class StepResult {
    NotDone,  // not asked for, not needed, or not reached (cancelled)
    Done,
    Failed,   // a problem of that step says why
};

// What happened to one file of the copy phase: every front end shows this, none guesses it.
struct FileOutcome {
    size_t index = 0;  // in the run's file list
    FileResult result = FileResult::Failed;
    std::string source;
    std::string dest;   // the final name, after any serial number
    std::string thumb;  // the thumbnail's final name, when one was written
    std::string backup;  // the backup copy's final name, once it is there
    double bytes = 0;   // the source's size
    bool sourceDeleted = false;
    StepResult turn = StepResult::NotDone;
    StepResult thumbnail = StepResult::NotDone;
    // Why a file was skipped; only for a skipped file.
    SkipReason skipReason = SkipReason::NameTaken;
    int64_t importedOn = -1;  // with ImportedBefore: when that run ran, seconds since 1970 UTC
    std::vector<FileProblem> problems;
};

// Adds a problem of `step` to `outcome`, marking `stepResult` (when given) as failed.
void AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult = nullptr);

// The errors a finished file adds to its run's count: a file that was not copied counts once,
// whatever its problems; a copied file counts each problem of a step after its copy was made (turn,
// thumbnail, deletion, file time), since the copy, its check and its write bit had none; a skipped
// file counts none.
int ErrorsOf(const FileOutcome& outcome);

}  // namespace kalvo
