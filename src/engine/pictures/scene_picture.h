#pragma once

namespace kalvo {

class Image;

// The side of the scene's square pictures.
constexpr int kScenePictureSide = 128;

// The scene's copy of a strip preview: at least 24 bits per pixel, exactly 128 x 128 (the aspect
// ratio is handed along instead of kept) and sharpened. False when the preview cannot be reduced.
bool MakeScenePicture(const Image& preview, Image& picture);

}  // namespace kalvo
