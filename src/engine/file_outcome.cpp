/*
 * Maps the steps of handling one file to short fixed texts; a value without a case yields "?",
 * never null.
 */
#include "engine/file_outcome.h"

namespace kalvo {

const char* StepName(FileStep step) {
    switch (step) {
        case FileStep::Copy: return "copy";
        case FileStep::Verify: return "verify";
        case FileStep::Writable: return "make writable";
        case FileStep::Turn: return "turn";
        case FileStep::Thumbnail: return "thumbnail";
        case FileStep::Delete: return "delete source";
    }
    return "?";
}

}  // namespace kalvo
