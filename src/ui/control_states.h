#pragma once

#include <map>

#include "engine/model/import_settings.h"

namespace kalvo {

// What the enabling rules of the main window read: the run flag and the controls' own states.
struct ControlInputs {
    bool running = false;
    bool thumbnails = false;  // check box 1009
    ThumbMethod thumbMethod = ThumbMethod::FixedWidth;
    bool autoDetect = false;  // radio 1035
    bool manual = false;      // radio 1036
    bool cardsListed = false;  // edit 1037 holds a card folder
};

// Which controls (by id) and window-menu entries (by command) are enabled: a run leaves only the abort
// button, the help buttons and the displays usable; the thumbnail controls follow their check box and
// size rule; the input controls follow the input radio buttons. Controls not listed keep their state.
struct ControlStates {
    std::map<int, bool> controls;
    std::map<int, bool> menu;
};

ControlStates EnabledControls(const ControlInputs& in);

}  // namespace kalvo
