#pragma once

#include <string>

#include "platform/image.h"

namespace kalvo {

// The picture strip (control 1018), the progress bar (1023) and the counter panel (1075): what the
// window and the worker's reports ask of them. Called on the user interface thread.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    // The width of the strip's pictures; 0 when it shows none, and the worker then makes no previews.
    virtual int PictureWidth() const = 0;

    // Strip.
    virtual void PrepareStripForRun() = 0;
    virtual void EndStripRun() = 0;
    virtual void AppendSkipEntry(const std::string& destPath) = 0;
    virtual void AppendMovieEntry(const std::string& destPath) = 0;
    virtual void AppendPictureEntry(const Image& preview, const std::string& destPath) = 0;
    virtual void AppendLoadError() = 0;
    virtual void ShowStrip() = 0;
    virtual void ResetStripToIdle() = 0;
    // Timer 101: one scroll step.
    virtual void ScrollStripStep() = 0;

    // Bar.
    virtual void SetProgressTarget(double percent) = 0;
    virtual void SetPulsePhase(int phase) = 0;
    virtual void DrawProgressBar() = 0;
    virtual void ShowProgressBar() = 0;
    // Timer 102: one easing step and redraw, while a run is in progress.
    virtual void EaseProgressStep() = 0;

    // Counter panel.
    virtual void SetFilesLeft(int count) = 0;
    virtual void DrawCounterPanel() = 0;
};

// The panels as black frames that show nothing: what the window has until they are drawn.
class StillProgressDisplay : public ProgressDisplay {
public:
    int PictureWidth() const override { return 0; }
    void PrepareStripForRun() override {}
    void EndStripRun() override {}
    void AppendSkipEntry(const std::string&) override {}
    void AppendMovieEntry(const std::string&) override {}
    void AppendPictureEntry(const Image&, const std::string&) override {}
    void AppendLoadError() override {}
    void ShowStrip() override {}
    void ResetStripToIdle() override {}
    void ScrollStripStep() override {}
    void SetProgressTarget(double) override {}
    void SetPulsePhase(int) override {}
    void DrawProgressBar() override {}
    void ShowProgressBar() override {}
    void EaseProgressStep() override {}
    void SetFilesLeft(int) override {}
    void DrawCounterPanel() override {}
};

}  // namespace kalvo
