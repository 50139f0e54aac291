#include "engine/scene_picture.h"

#include "engine/run_view.h"
#include "platform/image.h"

namespace kalvo {
namespace {

constexpr double kSharpenRadius = 5.0;
constexpr double kSharpenAmount = 0.5;
constexpr int kSharpenThreshold = 0;

}  // namespace

bool MakeScenePicture(const Image& preview, Image& picture) {
    picture = preview;
    if (!picture.IsValid()) return false;
    if (picture.GetBpp() <= 8 && !picture.IncreaseBpp(24)) return false;
    if (!picture.Resample(kScenePictureSide, kScenePictureSide)) return false;
    return picture.UnsharpMask(kSharpenRadius, kSharpenAmount, kSharpenThreshold);
}

void FeedScenePicture(RunView& view, const Image& preview, int64_t shootingTime) {
    Image picture;
    if (!MakeScenePicture(preview, picture)) return;
    const double aspect = static_cast<double>(preview.GetWidth()) / preview.GetHeight();
    view.FeedPicture(picture, kScenePictureSide, kScenePictureSide, aspect, shootingTime);
}

}  // namespace kalvo
