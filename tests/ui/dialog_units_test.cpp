#include "ui/dialog_units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include "ui/dialog_font.h"

namespace kalvo {
namespace {

TEST(DialogUnitsTest, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, result;
    } cases[] = {
        {1, 6, 4, 2},    {3, 6, 4, 5},     {2, 6, 4, 3},     {1, 7, 4, 2},          {5, 7, 4, 9},
        {-1, 6, 4, -2},  {-3, 7, 4, -5},   {1, -6, 4, -2},   {3, 13, 8, 5},         {0, 13, 8, 0},
        {9, 96, 72, 12}, {10, 96, 72, 13}, {8, 120, 72, 13}, {32767, 13, 8, 53246},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " * " + std::to_string(c.b) + " / " + std::to_string(c.c));
        EXPECT_EQ(DialogUnits::MulDiv(c.a, c.b, c.c), c.result);
    }
}

TEST(DialogUnitsTest, PositionAndSizeAreConvertedOneByOne) {
    DialogUnits units(7, 13);
    // The main window's execute button: 171, 423, 65, 14.
    EXPECT_EQ(units.Rect({171, 423, 65, 14}), QRect(299, 687, 114, 23));
    // The width comes from the width, not from the far edge: 1 + 2 units give 2 + 4 pixels, where
    // converting the right edge, 3 units, would give 5.
    EXPECT_EQ(units.Rect({1, 1, 2, 2}), QRect(2, 2, 4, 3));
    EXPECT_EQ(units.X(-2), -4);
    EXPECT_EQ(units.Y(8), 13);
}

// The faces the templates name, the installed faces that stand in for them, and the base units those
// give at 96 pixels per inch (Latin letters average 7.1 pixels in the proportional Gothic and 6 in
// the fixed one; both are 13 pixels high at a 12-pixel em).
TEST(DialogUnitsTest, BaseUnitsOfTheTemplateFaces) {
    struct Case {
        const char* face;
        int points;
        int dotsPerInch;
        const char* family;
        int pixelSize;
        int baseWidth;
        int baseHeight;
    } cases[] = {
        {"MS UI Gothic", 9, 96, "IPAPGothic", 12, 7, 13},
        {"ＭＳ Ｐゴシック", 9, 96, "IPAPGothic", 12, 7, 13},
        {"ＭＳ ゴシック", 9, 96, "IPAGothic", 12, 6, 13},
        {"ＭＳゴシック", 9, 96, "IPAGothic", 12, 6, 13},
        {"MS UI Gothic", 9, 120, "IPAPGothic", 15, 9, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.dotsPerInch));
        QFont font = DialogFont::ForTemplate(c.face, c.points, c.dotsPerInch);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family));
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        DialogUnits units = DialogUnits::ForFont(font);
        EXPECT_EQ(units.BaseWidth(), c.baseWidth);
        EXPECT_EQ(units.BaseHeight(), c.baseHeight);
    }
}

// The English layouts' faces are a Latin face whatever the locale: under a Japanese one the
// toolkit's default is a Japanese face with fixed-pitch Latin letters (the entry
// DialogUnitsTest.UnderAJapaneseLocale runs this there).
TEST(DialogUnitsTest, TheLatinFacesAreDejaVuSansAndAnUnknownFaceIsTheToolkitsDefault) {
    for (const char* face : {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif", "Tahoma"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(DialogFont::FamilyFor(face), QStringLiteral("DejaVu Sans"));
        const QFontInfo info(DialogFont::ForTemplate(face, 8, 96));
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_FALSE(info.fixedPitch());
        EXPECT_EQ(info.pixelSize(), 11);
    }
    EXPECT_EQ(DialogFont::FamilyFor("MS  UI Gothic"), QString());
    QFont font = DialogFont::ForTemplate("Comic Sans MS", 8, 96);
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_EQ(font.pixelSize(), 11);
}

}  // namespace
}  // namespace kalvo
