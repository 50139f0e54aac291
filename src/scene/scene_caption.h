#pragma once

#include <string>

#include "scene/scene_camera.h"

namespace kalvo {

// A caption at one frame: its text, seen by its own camera, with its opacity.
struct CaptionView {
    bool shown = false;
    std::string text;
    SceneCamera camera;
    double alpha = 0;
};

// The short 3D captions ("AUTOSTART", "FINISHED", the version) that swing into view in front of the
// scene with a camera of their own and fade out over their last frames.
class SceneCaption {
public:
    // Frames a caption lives, about 1.4 s at the default period.
    static constexpr int kLife = 30;

    // Starts `text` from the beginning, also over a caption still shown.
    void Show(const std::string& text);
    void SetAspect(double aspect) { m_camera.aspect = aspect; }
    // One frame: counts the caption's life down and moves its camera. The frame that ends the life
    // still shows the caption, fully faded.
    CaptionView Step();

    bool Active() const { return m_active; }
    int FramesLeft() const { return m_frames; }
    const SceneCamera& Camera() const { return m_camera; }

private:
    bool m_active = false;
    SceneCamera m_camera;
    std::string m_text;
    int m_frames = 0;
};

}  // namespace kalvo
