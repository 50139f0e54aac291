// Any bytes given to the imaging kit as a picture: it must answer valid or invalid, never crash,
// read out of bounds or leak, at full and at one eighth of the size. The EXIF helpers that a turn
// uses run on the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "platform/jpeg_segments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int scale : {1, 8}) {
        kalvo::Image image;
        image.SetJpegScale(scale);
        if (!image.LoadFromMemory(data, size)) continue;
        // Keep each input fast: the turn and filters are cheap only on small pictures.
        if (int64_t{image.GetWidth()} * image.GetHeight() > 256 * 256) continue;
        image.RotateRight();
        image.GetPixelColor(0, 0);
        image.Thumbnail(17, 9, {});
        image.UnsharpMask(5.0, 0.5, 0);
    }
    std::vector<uint8_t> copy(data, data + size);
    kalvo::SegmentSpan exif = kalvo::FindExifSegment(copy.data(), copy.size());
    if (exif.size != 0) {
        kalvo::ExifOrientation(copy.data() + exif.offset, exif.size);
        kalvo::SetExifOrientation(copy.data() + exif.offset, exif.size, 1);
    }
    return 0;
}
