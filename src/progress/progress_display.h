#pragma once

#include "engine/model/run_event.h"

namespace kalvo {

// The picture strip (control 1018), the progress bar (1023) and the counter panel (1075): they draw
// what a run's events say, and what the window's start, timers and clicks ask. Called on the user
// interface thread.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    // The width of the strip's pictures; 0 when it shows none, and the worker then makes no previews.
    virtual int PictureWidth() const = 0;
    // For the next run (m_bilinear): the strip resamples its pictures smoothly rather than stretch them.
    virtual void SmoothPictures(bool smooth) = 0;

    // A run's event: the panels take what concerns them (entries, counts, the bar's progress).
    virtual void Receive(const RunEvent& event) = 0;

    // Puts the strip's visible part on its control.
    virtual void ShowStrip() = 0;
    // Timer 101: one scroll step.
    virtual void ScrollStripStep() = 0;
    // Draws the bar and puts it on its control.
    virtual void ShowProgressBar() = 0;
    // Timer 102: one easing step and redraw, while a run is in progress.
    virtual void EaseProgressStep() = 0;
    // Redraws the counter panel from the files-left value and puts it on its control.
    virtual void DrawCounterPanel() = 0;
};

// The panels as black frames that show nothing: what the window has until they are drawn.
class StillProgressDisplay : public ProgressDisplay {
public:
    int PictureWidth() const override { return 0; }
    void SmoothPictures(bool) override {}
    void Receive(const RunEvent&) override {}
    void ShowStrip() override {}
    void ScrollStripStep() override {}
    void ShowProgressBar() override {}
    void EaseProgressStep() override {}
    void DrawCounterPanel() override {}
};

}  // namespace kalvo
