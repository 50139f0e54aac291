/*
 * Checks the pictures compiled into the program, fetched by number through Resources, and that
 * unused numbers give null ones. The digit strip is examined cell by cell: the helpers cut it at
 * fixed 20 by 32 pixel cells, so its size is asserted before they run.
 */
#include "ui/resources.h"

#include <gtest/gtest.h>

#include <QImage>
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

}  // namespace
}  // namespace kalvo
