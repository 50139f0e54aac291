#pragma once

#include "engine/model/run_event.h"

namespace kalvo {

// What a listener shows of the copied pictures, so that the run makes no picture nobody sees: a
// listener without pictures (the terminal) spares it every preview.
struct PictureNeeds {
    int previewWidth = 0;  // the least width of a preview that is shown without enlarging it, in
                           // pixels; 0 when no preview is shown (the scene's pictures aside)
    bool scene = false;    // the scene shows the copied pictures

    bool Any() const { return previewWidth > 0 || scene; }
};

// Takes the events of a run (RunEvent), one at a time and in the order the run makes them (on the
// worker's thread, or its copy stream's and check threads' for the drive's activity), and returns at
// once: it may show them later, and never touches the worker's objects, since each event is a value
// of its own. The window hands them to its user interface thread; the terminal prints; tests record.
class RunListener {
public:
    virtual ~RunListener() = default;

    // Constant for a listener's life.
    virtual PictureNeeds Pictures() const = 0;
    virtual void Receive(RunEvent event) = 0;
};

}  // namespace kalvo
