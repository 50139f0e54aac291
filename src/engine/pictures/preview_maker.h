#pragma once

#include <cstdint>
#include <string>

#include "engine/model/run_listener.h"
#include "platform/image.h"

namespace kalvo {

// The JPEG file at `path` decoded at one eighth of its size, as the strip shows it and the check of a
// turn reads it; an invalid image when it does not decode.
Image DecodeAtOneEighth(const std::string& path);

// The pictures of one copied JPEG that the views show: the strip's preview and the scene's picture.
struct PicturePreview {
    bool made = false;  // false when the copy gave no picture (it does not decode)
    PixelSize picture;  // the copy's own size, whichever picture the previews were made from
    Image strip;        // at the size it was made; invalid when the strip shows no pictures
    Image scene;        // what the scene makes its picture of (MakeScenePicture) when a frame takes it: the
                        // preview, unreduced; invalid when the scene gets none
    double aspect = 0;  // width by height of that preview
};

// Makes a copy's previews the cheapest way that gives the same picture: the thumbnail the camera
// embedded in the EXIF block when it is large enough (as wide as the listener's previews need; for
// the scene at least 128 x 96) and shows the whole picture, else the copy decoded at one eighth of
// its size. It keeps nothing between calls, so the picture workers use it side by side.
class PreviewMaker {
public:
    explicit PreviewMaker(PictureNeeds needs);

    // Whether the views show any picture at all; when not, none is made.
    bool MakesAny() const { return m_needs.Any(); }

    // `decoded` is the copy decoded at one eighth already (to check a turn), else an invalid image.
    // `sceneWanted`: the run feeds the scene (m_glPicture).
    PicturePreview Make(const std::string& dest, Image decoded, bool sceneWanted) const;

private:
    bool ThumbnailServes(const Image& thumbnail, int frameWidth, int frameHeight, bool scene) const;

    PictureNeeds m_needs;
};

}  // namespace kalvo
