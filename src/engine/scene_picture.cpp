/*
 * Reduces a preview to a small square picture through a chain of in-place steps that stops at the
 * first failure, then hands the result to the run view.
 */
#include "engine/scene_picture.h"

#include <utility>

#include "engine/run_view.h"
#include "engine/small_picture.h"
#include "platform/image.h"

namespace kalvo {

bool MakeScenePicture(const Image& preview, Image& picture) {
    picture = preview;
    if (!picture.IsValid()) return false;
    if (!RaiseToColour(picture)) return false;
    if (!picture.Resample(kScenePictureSide, kScenePictureSide)) return false;
    return SharpenSmallPicture(picture);
}

void FeedScenePicture(RunView& view, const Image& preview, int64_t shootingTime) {
    Image picture;
    if (!MakeScenePicture(preview, picture)) return;
    // Taken from the preview, because the resampling has already squashed `picture` to a square;
    // 6000 x 4000 gives 1.5.
    const double aspect = static_cast<double>(preview.GetWidth()) / preview.GetHeight();
    view.FeedPicture(std::move(picture), kScenePictureSide, kScenePictureSide, aspect, shootingTime);
}

}  // namespace kalvo
