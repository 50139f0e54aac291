#pragma once

namespace kalvo {

class Image;

// The finish every small picture of the program gets (thumbnails and the scene's pictures), so that
// both look alike.

// Makes a grey picture a colour one (24 bits per pixel); true also when it has colour already.
bool RaiseToColour(Image& picture);

// Sharpens a picture after it was shrunk: unsharp mask of radius 5, amount 0.5, threshold 0.
bool SharpenSmallPicture(Image& picture);

}  // namespace kalvo
