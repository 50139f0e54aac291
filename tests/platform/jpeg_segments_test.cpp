/*
 * Tests the functions that find, read and patch the Exif segment directly in JPEG bytes, along
 * with the embedded thumbnail and the frame size. FindExifSegment yields a span within the file,
 * and the other Exif functions are handed just that block, so their offsets count from the start
 * of the block. Generated JPEGs cover both byte orders, and cutting one byte off shows that
 * declared lengths are checked against the bytes at hand.
 */
#include "platform/jpeg_segments.h"

#include <gtest/gtest.h>

#include "mkcard/mkcard.h"
#include "platform/image.h"

namespace kalvo {
namespace {

using mkcard::ByteOrder;
using mkcard::ExifLayout;

// Builds a small picture whose Exif layout, byte order and orientation the test chooses.
// Orientation 0 leaves the tag out, while the maker entry still gives the directory some content.
mkcard::PictureSpec WithOrientation(ExifLayout layout, ByteOrder order, int orientation) {
    mkcard::PictureSpec recipe;
    recipe.width = 16;
    recipe.height = 16;
    recipe.exif.layout = layout;
    recipe.exif.byteOrder = order;
    recipe.exif.orientation = orientation;
    recipe.exif.make = mkcard::AsciiTag{"Maker"};
    return recipe;
}

TEST(JpegSegmentsTest, RewritesOrientationInEitherByteOrderAndLayout) {
    for (ExifLayout layout : {ExifLayout::App1First, ExifLayout::JfifThenApp1}) {
        for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(layout) << "/" << static_cast<int>(order));
            std::vector<uint8_t> jpeg = mkcard::MakeJpeg(WithOrientation(layout, order, 6));
            // The span starts at the segment's marker, not at the Exif data behind it, and size 0
            // means that none was found.
            SegmentSpan exif = FindExifSegment(jpeg.data(), jpeg.size());
            ASSERT_NE(exif.size, 0u);
            EXPECT_EQ(ExifOrientation(jpeg.data() + exif.offset, exif.size), 6);
            std::vector<uint8_t> before = jpeg;
            ASSERT_TRUE(SetExifOrientation(jpeg.data() + exif.offset, exif.size, 1));
            EXPECT_EQ(ExifOrientation(jpeg.data() + exif.offset, exif.size), 1);
            size_t changed = 0;
            // Adds 1 for each byte that differs. The tag is patched in place, so the file keeps
            // its length and the two copies can be compared by index.
            for (size_t i = 0; i < jpeg.size(); ++i) changed += jpeg[i] != before[i];
            EXPECT_EQ(changed, 1u);  // only the low byte of the value: 6 -> 1
        }
    }
}

TEST(JpegSegmentsTest, FindsNothingWhereThereIsNoWellFormedBlock) {
    std::vector<uint8_t> none = mkcard::MakeJpeg(WithOrientation(ExifLayout::None, ByteOrder::Intel, 6));
    EXPECT_EQ(FindExifSegment(none.data(), none.size()).size, 0u);

    std::vector<uint8_t> noTag = mkcard::MakeJpeg(WithOrientation(ExifLayout::App1First, ByteOrder::Intel, 0));
    SegmentSpan exif = FindExifSegment(noTag.data(), noTag.size());
    ASSERT_NE(exif.size, 0u);
    // The value is overwritten where it stands and a missing tag is not inserted, since that would
    // need more room in the block.
    EXPECT_FALSE(SetExifOrientation(noTag.data() + exif.offset, exif.size, 1));

    // A segment whose length runs past the bytes given is not a segment.
    std::vector<uint8_t> jpeg = mkcard::MakeJpeg(WithOrientation(ExifLayout::App1First, ByteOrder::Intel, 6));
    exif = FindExifSegment(jpeg.data(), jpeg.size());
    // One byte less than the segment needs is enough for it to be rejected.
    EXPECT_EQ(FindExifSegment(jpeg.data(), exif.offset + exif.size - 1).size, 0u);
    std::vector<uint8_t> cut(jpeg.begin() + exif.offset, jpeg.begin() + exif.offset + exif.size - 1);
    EXPECT_FALSE(SetExifOrientation(cut.data(), cut.size(), 1));
    EXPECT_EQ(ExifOrientation(cut.data(), cut.size()), 0);
}

TEST(JpegSegmentsTest, PlacedExifBlockComesRightAfterSoiAndThePictureStillDecodes) {
    std::vector<uint8_t> withExif = mkcard::MakeJpeg(WithOrientation(ExifLayout::App1First, ByteOrder::Intel, 3));
    SegmentSpan span = FindExifSegment(withExif.data(), withExif.size());
    std::vector<uint8_t> exif(withExif.begin() + span.offset, withExif.begin() + span.offset + span.size);
    std::vector<uint8_t> jfif = mkcard::MakeJpeg(WithOrientation(ExifLayout::None, ByteOrder::Intel, 0));
    // Bytes 0 and 1 are SOI, and 2 and 3 the first marker. Without an APP0 here, the later check
    // that it has gone would prove nothing.
    ASSERT_EQ(jfif[3], 0xE0);

    std::vector<uint8_t> out = WithExifSegment(jfif, exif);
    EXPECT_EQ(FindExifSegment(out.data(), out.size()).offset, 2u);
    // The new block fills the bytes from 2 up to 2 + exif.size(), so the next marker's 0xFF is at
    // that position and its code one further on.
    EXPECT_NE(out[2 + exif.size() + 1], 0xE0);  // the JFIF APP0 is gone
    Image image;
    EXPECT_TRUE(image.LoadFromMemory(out.data(), out.size()));
    // With no Exif block to place, the picture comes back unchanged, its APP0 included.
    EXPECT_EQ(WithExifSegment(jfif, {}), jfif);
}

// What a camera writes: an IFD1 thumbnail in either byte order; and what breaks it.
TEST(JpegSegmentsTest, FindsTheEmbeddedThumbnailAndThePicturesSize) {
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        SCOPED_TRACE(static_cast<int>(order));
        mkcard::PictureSpec recipe = WithOrientation(ExifLayout::App1First, order, 1);
        recipe.width = 640;
        recipe.height = 480;
        recipe.embedThumbnail = true;
        const std::vector<uint8_t> jpeg = mkcard::MakeJpeg(recipe);
        int width = 0, height = 0;
        ASSERT_TRUE(JpegFrameSize(jpeg.data(), jpeg.size(), width, height));
        EXPECT_EQ((PixelSize{width, height}), (PixelSize{640, 480}));
        const SegmentSpan exif = FindExifSegment(jpeg.data(), jpeg.size());
        const SegmentSpan thumbnail = ExifThumbnail(jpeg.data() + exif.offset, exif.size);
        ASSERT_NE(thumbnail.size, 0u);
        Image decoded;
        // The thumbnail's offset counts from the start of the Exif block, so the block's own
        // offset in the file has to be added.
        ASSERT_TRUE(decoded.LoadFromMemory(jpeg.data() + exif.offset + thumbnail.offset, thumbnail.size));
        EXPECT_EQ((PixelSize{decoded.GetWidth(), decoded.GetHeight()}), (PixelSize{160, 120}));

        // A length reaching past the block is refused, not read beyond it.
        std::vector<uint8_t> cut(jpeg.begin() + static_cast<std::ptrdiff_t>(exif.offset),
                                 jpeg.begin() + static_cast<std::ptrdiff_t>(exif.offset + exif.size));
        // Ends the block one byte before the thumbnail does.
        cut.resize(thumbnail.offset + thumbnail.size - 1);
        // The segment length counts its own two bytes but not the marker, and is stored high byte
        // first: a block of 1000 bytes declares 998, written as 0x03 0xE6. Correcting it keeps the
        // shortened segment consistent, so the refusal must come from the thumbnail's range and
        // not from the segment length.
        const size_t declared = cut.size() - 2;
        cut[2] = static_cast<uint8_t>(declared >> 8);
        cut[3] = static_cast<uint8_t>(declared);
        EXPECT_EQ(ExifThumbnail(cut.data(), cut.size()).size, 0u);
    }
    const std::vector<uint8_t> plain = mkcard::MakeJpeg(WithOrientation(ExifLayout::App1First, ByteOrder::Intel, 1));
    const SegmentSpan exif = FindExifSegment(plain.data(), plain.size());
    // This picture has an Exif block but no embedded thumbnail, which must also give an empty
    // span.
    EXPECT_EQ(ExifThumbnail(plain.data() + exif.offset, exif.size).size, 0u);
    int width = 0, height = 0;
    EXPECT_FALSE(JpegFrameSize(plain.data(), 40, width, height));  // the head ends before the frame header
}

}  // namespace
}  // namespace kalvo
