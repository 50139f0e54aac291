#pragma once

#include <array>

#include "scene/clock_panel_renderer.h"
#include "scene/glyph_text.h"
#include "scene/scene_frame.h"

namespace kalvo {

// Turns a worked-out frame of the progress scene into GL 1.1 and GLU calls: the floor grid, the
// drive markers, the cylinder grid with the flying pictures and their histograms, the clock panel
// and the caption. Lives while the scene's context does, and needs it current for every call,
// construction and destruction included (it owns the two picture textures).
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(const SceneFrame& frame);

private:
    static void SetUpState();
    void Upload(const TextureUpload& upload);
    static void LookThrough(const SceneCamera& camera);
    static void DrawFloorGrid(bool running);
    static void DrawCylinderGrid(bool running);
    void DrawMarker(const MarkerView& marker);
    static void DrawCardBody();
    void DrawThumbnail(const ThumbnailView& thumbnail) const;
    static void DrawHistogram(const ThumbnailView& thumbnail);
    void DrawCaption(const SceneFrame& frame);

    GlyphText m_glyphs;
    ClockPanelRenderer m_clock;
    std::array<unsigned int, 2> m_textures{};
    std::array<bool, 2> m_defined{};
};

}  // namespace kalvo
