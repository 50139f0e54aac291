#pragma once

#include "scene/clock_font.h"
#include "scene/scene_clock.h"

namespace kalvo {

// Draws the clock panel with GL 1.1 in a flat projection over the left of the scene: the face, the
// hands, the date in the bitmap font and the second hand's sweep. Needs the scene's context current.
class ClockPanelRenderer {
public:
    void Draw(const ClockPanel& panel, double panelAspect) const;

private:
    void DrawFace(const ClockFace& face) const;
    void DrawDate(const std::string& date) const;
    static void DrawSweep(const ClockFace& face);

    ClockFont m_font;
};

}  // namespace kalvo
