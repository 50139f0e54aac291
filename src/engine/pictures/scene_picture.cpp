/*
 * Reduces a preview to the scene's square picture in a working copy, stopping at the first step
 * that fails; `preview` itself stays unchanged.
 */
#include "engine/pictures/scene_picture.h"

#include "engine/pictures/small_picture.h"
#include "platform/image.h"

namespace kalvo {

bool MakeScenePicture(const Image& preview, Image& picture) {
    picture = preview;
    if (!picture.IsValid()) return false;
    if (!RaiseToColour(picture)) return false;
    if (!picture.Resample(kScenePictureSide, kScenePictureSide)) return false;
    return SharpenSmallPicture(picture);
}

}  // namespace kalvo
