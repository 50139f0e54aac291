#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/copy/copy_plan.h"
#include "engine/copy/decision_basis.h"
#include "engine/copy/destination.h"
#include "engine/copy/file_transfer.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_stats.h"

namespace kalvo {

// One destination of a file in flight: what the collision rule decided there and on what, the name it
// chose, and the pending copy made there until it takes that name.
struct DestinationCopy {
    Destination where;
    CollisionOutcome decision = CollisionOutcome::Copy;
    std::string path;                   // the name the rule chose, a serial number included
    std::optional<SkipReason> keep;     // why a file the rule would replace stays, which makes a skip
    DecisionBasis basis;                // the files a Replace or a Skip rests on
    ImportStats serials;                // serialCount and thumbSerialCount of the decision
    std::string folderProblem;          // why the folder could not be made; empty when it is there
    std::unique_ptr<FileTransfer> transfer;  // the pending copy; null when nothing is to be copied
    bool failed = false;                // no pending copy is left to name (the file's problems say why)

    bool Verified() const { return transfer && !failed && transfer->Verified(); }
};

}  // namespace kalvo
