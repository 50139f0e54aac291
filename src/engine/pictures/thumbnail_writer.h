#pragma once

#include <cstdint>
#include <string>

#include "engine/model/import_settings.h"
#include "platform/image.h"
#include "platform/sleeper.h"

namespace kalvo {

// How a thumbnail gets its size, by `thumb_method`.
enum class ThumbnailSizing {
    FixedWidth,   // 0: `thumbwidth` wide, height by the aspect ratio (may enlarge)
    FixedHeight,  // 1: `thumbheight` high, width by the aspect ratio (may enlarge)
    Box,          // 2: exactly `thumbwidth` × `thumbheight`, the picture fitted inside with margins
    Keep,         // any other value: the picture's own size
};

// The sizes one thumbnail is made with.
struct ThumbnailPlan {
    ThumbnailSizing sizing = ThumbnailSizing::Keep;
    int width = 0;   // the thumbnail's size; 0 when the settings give none (the thumbnail is not made)
    int height = 0;
    int pictureWidth = 0;  // the picture's own part of it, which the decode must cover
    int pictureHeight = 0;
};

// Plans the thumbnail of a `width` × `height` picture by the size rule of `settings`. Rules 0 and 1
// truncate the computed side, as in trunc(h / (w / thumbwidth)).
ThumbnailPlan PlanThumbnail(const ImportSettings& settings, int width, int height);

// The thumbnail margin colour of `thumbpad` (a Windows colour value 0x00BBGGRR).
PixelColor MarginColorOf(int32_t thumbpad);

// What WriteThumbnail did.
enum class ThumbnailResult {
    Written,
    NotWanted,  // the settings give the thumbnail no size: none is made
    NameTaken,  // ClaimMode::NoReplace and something is under the name: nothing written
    Failed,     // the picture does not decode or the thumbnail cannot be written; the reason says why
};

// A thumbnail made in memory, before it is written.
struct PreparedThumbnail {
    ThumbnailResult result = ThumbnailResult::NotWanted;  // Written: `picture` is ready to be saved
    Image picture;
    std::string reason;  // why it failed
};

// Makes the sharpened thumbnail of the JPEG file at `path` (named `name` in reasons), with the quality
// `m_thumb_jpeg_q` set. `eighth`, when valid, is that file decoded at one eighth of its size: it stands
// in for the decode whenever the thumbnail would be made from that scale anyway, so the result is the
// same to the byte. When invalid, it gets the thumbnail's own decode if that was made at one eighth,
// for the previews to show.
PreparedThumbnail PrepareThumbnail(const std::string& path, const std::string& name, Image& eighth,
                                   const ImportSettings& settings);

// Writes a prepared thumbnail to `thumb`, taking the name as `mode` says, and gives it `fileTime`.
// Written with a reason: the thumbnail is there, but its file time could not be set.
ThumbnailResult SaveThumbnail(const PreparedThumbnail& prepared, const std::string& thumb, int64_t fileTime,
                              ClaimMode mode, const Sleeper& sleep, std::string& reason);

// Writes a sharpened JPEG thumbnail of the picture at `picture` to `thumb` with the quality
// `m_thumb_jpeg_q`, taking the name as `mode` says, and gives it `fileTime` (`sleep` spends the
// waits between attempts), with the results of SaveThumbnail.
ThumbnailResult WriteThumbnail(const std::string& picture, const std::string& thumb, int64_t fileTime,
                               const ImportSettings& settings, ClaimMode mode, const Sleeper& sleep,
                               std::string& reason);

}  // namespace kalvo
