#include "ui/resources.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <set>

namespace kalvo {
namespace {

// A cell's pixels, to tell the digits apart.
QByteArray CellPixels(const QImage& digits, int cell) {
    QImage one = digits.copy(cell * 20, 0, 20, 32).convertToFormat(QImage::Format_RGB32);
    // At 4 bytes a pixel a row is 80 bytes with no padding, so equal cells give equal bytes; the
    // array copies them before the image goes.
    return QByteArray(reinterpret_cast<const char*>(one.constBits()), one.sizeInBytes());
}

bool HasLitSegment(const QImage& digits, int cell) {
    for (int y = 0; y < 32; ++y) {
        for (int x = cell * 20; x < cell * 20 + 20; ++x) {
            QColor colour = digits.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 100) return true;
        }
    }
    return false;
}

TEST(ResourcesTest, TheDigitsAreElevenRedCellsTheLastUnlit) {
    QImage digits = Resources::BitmapImage(151);
    ASSERT_EQ(digits.size(), QSize(220, 32));
    std::set<QByteArray> cells;
    for (int cell = 0; cell < 11; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(HasLitSegment(digits, cell), cell < 10);
        EXPECT_EQ(digits.pixelColor(cell * 20, 0), QColor(Qt::black));
        cells.insert(CellPixels(digits, cell));
    }
    // The set drops duplicates, so eleven entries mean that no two cells look alike.
    EXPECT_EQ(cells.size(), 11u);
}

TEST(ResourcesTest, TheIconAndTheBandAreCompiledIn) {
    QIcon icon = Resources::Icon(128);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    EXPECT_EQ(Resources::BitmapImage(145).size(), QSize(131, 18));
    EXPECT_FALSE(Resources::Bitmap(145).isNull());
}

// 129 and 146 lie right beside numbers in use, so a lookup that settles for a near match fails
// here.
TEST(ResourcesTest, OtherNumbersHaveNoPicture) {
    EXPECT_TRUE(Resources::Icon(129).isNull());
    EXPECT_TRUE(Resources::BitmapImage(146).isNull());
    EXPECT_TRUE(Resources::Bitmap(0).isNull());
}

// The picture the strip shows between runs, as it ships next to the program: in every frame of the
// film the name stands whole and centred, clear of the frame's edges, and fills most of its width.
TEST(ResourcesTest, TheStripLogoShowsTheWholeNameInEveryFrame) {
    const QImage logo(QStringLiteral(KALVO_BIN_DIR "/Kalvo.bmp"));
    ASSERT_EQ(logo.size(), QSize(150, 720));
    // One frame of the film every 120 rows, between the perforated borders of 14 pixels.
    const int frameLeft = 16, frameRight = 133, margin = 4;
    for (int top = 0; top < logo.height(); top += 120) {
        SCOPED_TRACE(top);
        // The letters are light grey; the frame's shade and the red line are darker in some channel.
        int left = logo.width(), right = -1;
        for (int y = top; y < top + 120; ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                const QColor c = logo.pixelColor(x, y);
                if (std::min({c.red(), c.green(), c.blue()}) <= 110) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, 0) << "no name";
        EXPECT_GE(left, frameLeft + margin);
        EXPECT_LE(right, frameRight - margin);
        EXPECT_NEAR(left - frameLeft, frameRight - right, 2);
        EXPECT_GT(right - left, (frameRight - frameLeft) * 3 / 4);
    }
}

}  // namespace
}  // namespace kalvo
