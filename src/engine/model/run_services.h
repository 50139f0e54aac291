#pragma once

#include "engine/model/card_service.h"
#include "engine/model/run_clock.h"
#include "engine/model/text_source.h"

namespace kalvo {

// The front end's services a run uses beside its input; they outlive the run.
struct RunServices {
    TextSource& texts;
    CardService& cards;
    RunClock& clock;
};

}  // namespace kalvo
