#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/picture_slot.h"
#include "scene/scene_camera.h"
#include "scene/scene_caption.h"
#include "scene/scene_clock.h"
#include "scene/scene_vector.h"

namespace kalvo {

struct SceneColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const SceneColour&, const SceneColour&) = default;
};

// A drive marker as one frame draws it.
struct MarkerView {
    int index = 0;
    SceneVector position;
    char letter = 0;
    std::string label;
    SceneColour body;  // the card body: grey at rest, a red pulse while the worker is on the drive
};

// A picture that a frame takes into texture `slot` before it draws.
struct TextureUpload {
    int slot = 0;
    std::vector<uint8_t> pixels;  // 128 × 128 RGB, rows bottom first
};

// A flying picture as one frame draws it, on the texture of its slot.
struct ThumbnailView {
    int slot = 0;
    SceneVector position;
    double turn = 0;
    double aspect = 1;
    Histogram bins{};
};

// Everything one frame draws, worked out without GL: the renderer only turns it into calls.
struct SceneFrame {
    bool drawn = false;  // false before set-up: nothing is drawn
    bool running = false;
    SceneCamera camera;
    SceneVector light;  // light 0 in scene coordinates, circling the eye
    std::vector<MarkerView> markers;
    bool showPictures = false;
    std::vector<TextureUpload> uploads;
    std::vector<ThumbnailView> thumbnails;
    double panelAspect = 1;
    ClockPanel clock;
    CaptionView caption;
    SceneVector captionLight;
};

}  // namespace kalvo
