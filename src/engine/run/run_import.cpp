#include "engine/run/run_import.h"

#include "engine/pictures/picture_pool.h"
#include "engine/pictures/picture_turner.h"
#include "engine/run/run_sequence.h"

namespace kalvo {

RunOutput RunImport(const RunInput& input, const RunServices& services, std::atomic<bool>& cancel,
                    RunListener& events, RunQuestions& questions) {
    RunSequence run(input, services, cancel, events, questions);
    return run.Execute();
}

RunInput MachineRunInput() {
    RunInput input;
    input.turnCommand = DefaultTurnCommand();
    input.pictureWorkers = DefaultPictureWorkers();
    return input;
}

}  // namespace kalvo
