/*
 * Turns a JPEG into a small sharpened one in two steps, the first in memory and the second on
 * disk. The plan comes first, from the full picture size, because it decides how small a decode
 * will do; the decode is then raised to colour, brought to the planned size and sharpened. The
 * prepared result carries its own outcome, so the saving step passes a failed or unwanted one on
 * without writing. A planned width of 0 means no thumbnail.
 */
#include "engine/pictures/thumbnail_writer.h"

#include <cmath>
#include <utility>

#include "engine/pictures/small_picture.h"
#include "platform/destination_files.h"
#include "platform/image.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

// Beyond this a computed side is a settings error, not a thumbnail.
constexpr double kLongestSide = 65535;

// trunc(length / (side / target)) as a size, or 0 when it is none (zero, negative, too long).
int ScaledSide(double length, double side, double target) {
    // A 4000 x 2667 picture at a target width of 160 gives 2667 / (4000 / 160) = 106.68, so 106.
    double scaled = std::trunc(length / (side / target));
    // A zero side or target ends here as infinity, NaN or 0; the range check must come before the
    // cast, which is undefined for a double that int cannot hold.
    if (!std::isfinite(scaled) || scaled < 1 || scaled > kLongestSide) return 0;
    return static_cast<int>(scaled);
}

ThumbnailSizing SizingOf(ThumbMethod method) {
    switch (method) {
        case ThumbMethod::FixedWidth: return ThumbnailSizing::FixedWidth;
        case ThumbMethod::FixedHeight: return ThumbnailSizing::FixedHeight;
        case ThumbMethod::Box: return ThumbnailSizing::Box;
    }
    // Reached by a value none of the cases names.
    return ThumbnailSizing::Keep;
}

bool Shape(Image& image, const ThumbnailPlan& plan, int32_t thumbpad) {
    switch (plan.sizing) {
        case ThumbnailSizing::FixedWidth:
        case ThumbnailSizing::FixedHeight: return image.Resample(plan.width, plan.height);
        case ThumbnailSizing::Box: return image.Thumbnail(plan.width, plan.height, MarginColorOf(thumbpad));
        // The plan asked for the full size, so the decode has it already.
        case ThumbnailSizing::Keep: return true;
    }
    return false;
}

}  // namespace

ThumbnailPlan PlanThumbnail(const ImportSettings& settings, int width, int height) {
    ThumbnailPlan plan;
    plan.sizing = SizingOf(settings.thumb_method);
    const double w = width;
    const double h = height;
    switch (plan.sizing) {
        case ThumbnailSizing::FixedWidth:
            plan.width = settings.thumbwidth;
            plan.height = ScaledSide(h, w, settings.thumbwidth);
            break;
        case ThumbnailSizing::FixedHeight:
            plan.width = ScaledSide(w, h, settings.thumbheight);
            plan.height = settings.thumbheight;
            break;
        case ThumbnailSizing::Box:
            plan.width = settings.thumbwidth;
            plan.height = settings.thumbheight;
            break;
        case ThumbnailSizing::Keep:
            plan.width = width;
            plan.height = height;
            break;
    }
    // Also catches a width or height taken straight from the settings, which ScaledSide never saw.
    if (plan.width < 1 || plan.height < 1 || plan.width > kLongestSide || plan.height > kLongestSide) return {};
    // Only a box has margins, and the decode need not cover those.
    PixelSize picture = plan.sizing == ThumbnailSizing::Box ? FitInside(width, height, plan.width, plan.height)
                                                            : PixelSize{plan.width, plan.height};
    plan.pictureWidth = picture.width;
    plan.pictureHeight = picture.height;
    return plan;
}

PixelColor MarginColorOf(int32_t thumbpad) {
    // Unsigned, so that shifting a negative value brings in zeros, not sign bits. 0x00FF8000 gives
    // FF, 80, 00 and a top byte of 0.
    const uint32_t value = static_cast<uint32_t>(thumbpad);
    return {static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 24)};
}

PreparedThumbnail PrepareThumbnail(const std::string& path, const std::string& name, Image& eighth,
                                   const ImportSettings& settings) {
    PreparedThumbnail prepared;
    Image& image = prepared.picture;
    // Moves the local result out, so it may only be called as the function returns.
    const auto failed = [&](const std::string& why) {
        prepared.result = ThumbnailResult::Failed;
        prepared.reason = why;
        image = Image();
        return std::move(prepared);
    };
    PixelSize full = eighth.FullSize();
    ThumbnailPlan plan = eighth.IsValid() ? PlanThumbnail(settings, full.width, full.height) : ThumbnailPlan{};
    // For a 4000 x 3000 picture the eighth is 500 x 375: it covers a plan of 160 x 120, but one
    // 600 wide goes back to the file.
    if (eighth.IsValid() && plan.width != 0 && eighth.GetWidth() >= plan.pictureWidth &&
        eighth.GetHeight() >= plan.pictureHeight) {
        // One eighth is the smallest scale there is, so a decode that covers the plan would choose it.
        image = eighth;
    } else {
        if (!image.LoadHeader(path)) return failed(ReasonText(ReasonWord::NotReadableJpeg, name));
        plan = PlanThumbnail(settings, image.GetWidth(), image.GetHeight());
        if (plan.width == 0) {
            // Drops the loaded header; the result is still NotWanted, its initial value.
            image = Image();
            return prepared;
        }
        // Shrinking starts from the smallest DCT-scaled decode that still covers the thumbnail's picture.
        if (!image.DecodeAtLeast(plan.pictureWidth, plan.pictureHeight)) return failed(ReasonText(ReasonWord::DoesNotDecode, name));
        // One eighth rounds up: 4001 wide gives 4008 / 8 = 501. Taken here, before the steps below
        // change the picture.
        if (!eighth.IsValid() && image.GetWidth() == (image.FullSize().width + 7) / 8) eighth = image;
    }
    RaiseToColour(image);
    if (!Shape(image, plan, settings.thumbpad)) return failed(ReasonText(ReasonWord::ThumbnailCannotBeSized));
    SharpenSmallPicture(image);
    image.SetJpegQuality(settings.m_thumb_jpeg_q.ForEncoder());
    prepared.result = ThumbnailResult::Written;
    return prepared;
}

ThumbnailResult SaveThumbnail(const PreparedThumbnail& prepared, const std::string& thumb, int64_t fileTime,
                              ClaimMode mode, const Sleeper& sleep, std::string& reason) {
    if (prepared.result != ThumbnailResult::Written) {
        reason = prepared.reason;
        return prepared.result;
    }
    switch (prepared.picture.SaveAs(thumb, FlushMode::None, mode, &reason)) {
        case ClaimResult::Claimed: break;
        // Returns before the file time is set, so the file already under the name keeps its own.
        case ClaimResult::NameTaken: return ThumbnailResult::NameTaken;
        case ClaimResult::Failed: return ThumbnailResult::Failed;
    }
    // The thumbnail is there either way; only a file time that could not be set leaves a reason.
    std::string timeReason;
    reason = SetFileTimes(thumb, fileTime, timeReason, sleep) ? std::string() : timeReason;
    return ThumbnailResult::Written;
}

ThumbnailResult WriteThumbnail(const std::string& picture, const std::string& thumb, int64_t fileTime,
                               const ImportSettings& settings, ClaimMode mode, const Sleeper& sleep,
                               std::string& reason) {
    // Starts invalid, so the file is always decoded; an eighth handed back is dropped.
    Image decoded;
    return SaveThumbnail(PrepareThumbnail(picture, picture, decoded, settings), thumb, fileTime, mode, sleep, reason);
}

}  // namespace kalvo
