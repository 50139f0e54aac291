#pragma once

#include <cstdint>

namespace kalvo {

class Image;
class RunView;

// The side of the scene's square pictures.
constexpr int kScenePictureSide = 128;

// The scene's copy of a strip preview: at least 24 bits per pixel, exactly 128 x 128 (the aspect
// ratio is handed along instead of kept) and sharpened. False when the preview cannot be reduced.
bool MakeScenePicture(const Image& preview, Image& picture);

// Gives the scene the reduced picture of `preview` with the preview's aspect and the shooting time;
// nothing when the preview cannot be reduced.
void FeedScenePicture(RunView& view, const Image& preview, int64_t shootingTime);

}  // namespace kalvo
