#include "scene/scene_picture_feed.h"

#include <algorithm>
#include <vector>

#include "engine/pictures/scene_picture.h"
#include "platform/image.h"
#include "scene/scene_state.h"

namespace kalvo {

namespace {

// One for each of the scene's slots: a third picture replaces the first before a frame sees it.
constexpr size_t kSlots = 2;

}  // namespace

void ScenePictureFeed::Add(const ScenePicture& fed) {
    m_waiting.push_back(fed);
    if (m_waiting.size() <= kSlots) return;
    m_waiting.pop_front();
    m_state.SkipPicture();
}

void ScenePictureFeed::HandOver() {
    for (const ScenePicture& fed : m_waiting) Feed(fed);
    m_waiting.clear();
}

// The texture wants rows bottom first, which is how the imaging kit counts them.
void ScenePictureFeed::Feed(const ScenePicture& fed) {
    Image picture;
    if (!MakeScenePicture(fed.picture, picture)) return;
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> rgb(row * height);
    const bool whole = picture.GetBpp() == 24;
    for (int y = 0; y < height; ++y) {
        uint8_t* to = rgb.data() + y * row;
        if (whole) {
            const uint8_t* from = picture.Pixels().data() + (height - 1 - y) * row;
            std::copy(from, from + row, to);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const PixelColor colour = picture.GetPixelColor(x, y);
            *to++ = colour.red;
            *to++ = colour.green;
            *to++ = colour.blue;
        }
    }
    m_state.FeedPicture(rgb.data(), width, height, fed.aspect, fed.shootingTime);
}

}  // namespace kalvo
