#include "scene/scene_caption.h"

#include <algorithm>

namespace kalvo {

// The camera starts beside and behind the text, looking across it, and swings round to face it.
void SceneCaption::Show(const std::string& text) {
    m_frames = kLife;
    m_text = text;
    m_active = true;
    m_camera.eye = {-0.99, 0.127, 0.5799};
    m_camera.center = {0.617, 0.17, 1.4396};
    m_camera.AimAt({0, 0, 4}, {0, 0, 0});
}

// Opaque until the last half of the fade: alpha = frames / 30 × 2, at most 1.
CaptionView SceneCaption::Step() {
    CaptionView view;
    if (!m_active) return view;
    if (--m_frames <= 0) m_active = false;
    m_camera.Step();
    view.shown = true;
    view.text = m_text;
    view.camera = m_camera;
    view.alpha = std::min(1.0, m_frames / static_cast<double>(kLife) * 2);
    return view;
}

}  // namespace kalvo
