#pragma once

#include <string>

#include "engine/model/run_event.h"
#include "platform/string_list.h"

namespace kalvo {

// The 3D progress scene of control 1048: it shows what a run's events say, and what the window asks
// of it. Called on the user interface thread.
class ProgressScene {
public:
    virtual ~ProgressScene() = default;

    // Whether the scene shows pictures: when nothing does, the worker decodes no previews.
    virtual bool ShowsPictures() const = 0;

    // A run's event: the scene takes what concerns it (drive activity, pictures, captions, the end of
    // the run's work).
    virtual void Receive(const RunEvent& event) = 0;

    // The drives of the current sources (card folders or input folders), by their letters.
    virtual void SetDriveSet(const StringList& folders) = 0;
    // Turns the view towards the drives of `folders` (a click on the scene).
    virtual void FaceDrives(const StringList& folders) = 0;
    // A run starts (true) or ends (false).
    virtual void SetRunning(bool running) = 0;
    // The next run is a new one from the execute command or an automatic start.
    virtual void MarkNewRun() = 0;
    virtual void ShowCaption(const std::string& text) = 0;
    // Timer 104: one frame.
    virtual void RenderFrame() = 0;
};

// A scene that shows nothing: what the window has until the scene is drawn.
class StillProgressScene : public ProgressScene {
public:
    bool ShowsPictures() const override { return false; }
    void Receive(const RunEvent&) override {}
    void SetDriveSet(const StringList&) override {}
    void FaceDrives(const StringList&) override {}
    void SetRunning(bool) override {}
    void MarkNewRun() override {}
    void ShowCaption(const std::string&) override {}
    void RenderFrame() override {}
};

}  // namespace kalvo
