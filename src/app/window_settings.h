#pragma once

#include <cstdint>

namespace kalvo {

// The settings only the main window reads: the periods of its timers and the automatic start on a new
// card. Kalvo.ini keeps them among the run's settings in "ProgramData", where they have always been.
struct WindowSettings {
    int32_t m_picbar_time = 45;    // ms between steps of the strip and the progress bar
    int32_t m_gl_time = 47;        // ms between frames of the scene
    int32_t m_detect_time = 1500;  // ms between polls of the cards
    bool b_auto_start = false;
};

}  // namespace kalvo
