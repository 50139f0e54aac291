#include "progress/picture_strip.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>

#include <vector>

#include "platform/image.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

constexpr int kWidth = 130;
constexpr int kHeight = 200;

// The strip's control as the template makes it: a black frame around a 130 (or `width`) by 200
// client area.
struct StripControl {
    explicit StripControl(int width = kWidth) {
        label.setFrameStyle(QFrame::Box);
        label.resize(width + 2, kHeight + 2);
    }
    QLabel label;
};

// `picture` through the JPEG decoder, as the worker makes a preview.
Image PreviewOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 100);
    Image preview;
    preview.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    return preview;
}

// A preview of one colour.
Image Preview(int width, int height, const QColor& colour) {
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(colour);
    return PreviewOf(picture);
}

void ScrollIn(PictureStrip& strip) {
    for (int i = 0; i < 1000 && strip.Pending() != 0; ++i) strip.ScrollStep();
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

// The steps the strip moves by from `pending`, one per tick.
std::vector<int> StepsFrom(PictureStrip& strip) {
    std::vector<int> steps;
    for (int before = strip.Pending(); before != 0; before = strip.Pending()) {
        strip.ScrollStep();
        steps.push_back(before - strip.Pending());
    }
    return steps;
}

TEST(PictureStripTest, EntryHeightsScrollStepsAndWhatEachEntryShows) {
    StripControl control;
    PictureStrip strip(control.label, QString());
    ASSERT_EQ(strip.Width(), kWidth);
    strip.PrepareForRun(false);

    // A 3:2 landscape picture: 86 rows; it ends up at the bottom of the visible part.
    strip.AppendPicture(Preview(300, 200, Qt::red), {300, 200}, "/out/202401/240101_120000.JPG");
    EXPECT_EQ(strip.Pending(), 86);
    ScrollIn(strip);
    EXPECT_TRUE(Near(strip.Surface().pixelColor(kWidth / 2, kHeight - 40), Qt::red));
    EXPECT_EQ(strip.Surface().pixelColor(0, kHeight - 40), QColor(Qt::black));  // its frame

    // A movie: 97 rows of blue-grey, pushing the picture up by as much.
    strip.AppendMovie("/out/202401/240101_120005.MOV");
    EXPECT_EQ(strip.Pending(), 97);
    const std::vector<int> steps = StepsFrom(strip);
    EXPECT_EQ(steps.front(), 19);
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(strip.Surface().pixelColor(kWidth / 2, kHeight - 40), QColor(64, 64, 128));
    EXPECT_TRUE(Near(strip.Surface().pixelColor(kWidth / 2, kHeight - 97 - 40), Qt::red));

    // A skipped file: 20 rows of green, its name written over the left of it in white on black.
    strip.AppendSkip("/out/202401/240101_120006.JPG");
    EXPECT_EQ(strip.Pending(), 20);
    ScrollIn(strip);
    EXPECT_EQ(strip.Surface().pixelColor(kWidth - 3, kHeight - 5), QColor(64, 128, 64));
    bool white = false;
    for (int x = 1; x < 40; ++x)
        for (int y = kHeight - 20; y < kHeight - 10; ++y) white |= strip.Surface().pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white);

    // A load error while a picture still scrolls in: the picture comes in whole first, and the
    // error's 30 rows of text go below it, not over its rows still out of sight.
    strip.AppendPicture(Preview(kWidth, 60, Qt::yellow), {kWidth, 60}, "/out/x.JPG");
    strip.ScrollStep();
    strip.AppendLoadError();
    EXPECT_EQ(strip.Pending(), 30);
    ScrollIn(strip);
    const QImage shown = strip.Surface();
    for (int y : {kHeight - 30 - 58, kHeight - 30 - 30, kHeight - 30 - 2})
        EXPECT_TRUE(Near(shown.pixelColor(kWidth / 2, y), Qt::yellow)) << "picture row " << y;
    bool text = false;
    for (int x = 1; x < kWidth; ++x)
        for (int y = kHeight - 30; y < kHeight - 20; ++y) text |= shown.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(text) << "the error's text";
}

// An entry is as high as the picture itself would be at the strip's width, whatever its preview was
// made from: the camera's thumbnail or a decode at one eighth rounds a fraction of a row away.
TEST(PictureStripTest, EntryHeightComesFromThePicturesOwnSize) {
    const struct {
        const char* made;
        PixelSize preview;
        PixelSize picture;
        int stripWidth;
        int height;
    } rows[] = {
        {"camera thumbnail of a 12-megapixel picture", {160, 106}, {4272, 2848}, 150, 100},
        {"the same picture decoded at one eighth", {534, 356}, {4272, 2848}, 150, 100},
        {"thumbnail with a row more", {160, 107}, {4272, 2848}, 150, 100},
        {"portrait picture", {120, 160}, {3000, 4000}, 130, 173},
        {"odd size decoded at one eighth", {126, 94}, {1001, 751}, 130, 97},
        {"preview as wide as the strip", {130, 86}, {130, 86}, 130, 86},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.made);
        StripControl control(row.stripWidth);
        PictureStrip strip(control.label, QString());
        ASSERT_EQ(strip.Width(), row.stripWidth);
        strip.AppendPicture(Preview(row.preview.width, row.preview.height, Qt::green), row.picture, "/out/a.JPG");
        EXPECT_EQ(strip.Pending(), row.height);
    }
}

// A preview twice the strip's width in black and white columns: resampled smoothly it turns grey;
// stretched, every other column is dropped and the entry stays black or white.
TEST(PictureStripTest, SmoothPicturesAreResampledToTheStripRatherThanStretched) {
    QImage columns(2 * kWidth, 2 * 86, QImage::Format_RGB888);
    for (int x = 0; x < columns.width(); ++x)
        for (int y = 0; y < columns.height(); ++y) columns.setPixelColor(x, y, x % 2 == 0 ? Qt::black : Qt::white);
    const Image preview = PreviewOf(columns);
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "stretched");
        StripControl control;
        PictureStrip strip(control.label, QString());
        strip.PrepareForRun(smooth);
        strip.AppendPicture(preview, {columns.width(), columns.height()}, "");
        ScrollIn(strip);
        int grey = 0;
        for (int x = 8; x < kWidth - 8; ++x) {
            const int lightness = strip.Surface().pixelColor(x, kHeight - 40).lightness();
            grey += lightness > 64 && lightness < 192 ? 1 : 0;
        }
        if (smooth) {
            EXPECT_EQ(grey, kWidth - 16);
        } else {
            EXPECT_EQ(grey, 0);
        }
    }
}

TEST(PictureStripTest, ScrollStepsSlowDownTowardsTheEnd) {
    const struct {
        int pending;
        std::vector<int> steps;
    } rows[] = {
        {100, {20, 16, 12, 10, 8, 6, 5, 4, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {1, 1, 1}},
    };
    for (const auto& row : rows) {
        StripControl control;
        PictureStrip strip(control.label, QString());
        // A picture as tall as the pending scroll: 130 wide, `pending` high.
        strip.AppendPicture(Preview(kWidth, row.pending, Qt::blue), {kWidth, row.pending}, "/out/a.JPG");
        ASSERT_EQ(strip.Pending(), row.pending);
        EXPECT_EQ(StepsFrom(strip), row.steps) << row.pending;
    }
}

TEST(PictureStripTest, GreyWithoutTheLogoAndTheLogoScrollsInAfterARun) {
    test::TempDir dir;
    const QString logoPath = QString::fromStdString(dir / "Kalvo.bmp");
    for (bool withLogo : {false, true}) {
        SCOPED_TRACE(withLogo);
        QImage logo(kWidth, 50, QImage::Format_RGB888);
        logo.fill(QColor(200, 10, 10));
        if (withLogo) {
            ASSERT_TRUE(logo.save(logoPath, "BMP"));
        }
        const QColor idle = withLogo ? QColor(200, 10, 10) : QColor(128, 128, 128);
        StripControl control;
        PictureStrip strip(control.label, logoPath);
        // Tiled over the whole visible part at start-up.
        EXPECT_EQ(strip.Surface().pixelColor(5, 5), idle);
        EXPECT_EQ(strip.Surface().pixelColor(kWidth - 1, kHeight - 1), idle);

        strip.AppendMovie("/out/a.MOV");
        ScrollIn(strip);
        strip.ResetToIdle();
        EXPECT_EQ(strip.Pending(), kHeight);
        ScrollIn(strip);
        // The logo, unscaled, now at the top; below it (it is shorter than the strip) the last entries.
        EXPECT_EQ(strip.Surface().pixelColor(5, 5), idle);
        EXPECT_EQ(strip.Surface().pixelColor(5, withLogo ? 49 : kHeight - 1), idle);
        if (withLogo) {
            EXPECT_NE(strip.Surface().pixelColor(5, 60), idle);
        }
    }
}

}  // namespace
}  // namespace kalvo
