/*
 * Holds the colour and sharpening steps shared by the small pictures, both working in place.
 */
#include "engine/pictures/small_picture.h"

#include "platform/image.h"

namespace kalvo {
namespace {

constexpr double kSharpenRadius = 5.0;
constexpr double kSharpenAmount = 0.5;
constexpr int kSharpenThreshold = 0;

}  // namespace

// Above 8 bits per pixel nothing is converted, so a 32-bit picture keeps its depth.
bool RaiseToColour(Image& picture) { return picture.GetBpp() > 8 || picture.IncreaseBpp(24); }

bool SharpenSmallPicture(Image& picture) {
    return picture.UnsharpMask(kSharpenRadius, kSharpenAmount, kSharpenThreshold);
}

}  // namespace kalvo
