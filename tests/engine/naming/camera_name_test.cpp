/*
 * Checks how the maker and model texts of a camera become parts of file and folder names.
 */
#include "engine/naming/camera_name.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(CameraNameTest, MakerIsTrimmedAndCutAtItsFirstSpaceModelOnlyTrimmed) {
    EXPECT_EQ(MakerFromExifText("NIKON CORPORATION"), "NIKON");
    // Trimming has to come before the cut, or the leading space would leave an empty maker.
    EXPECT_EQ(MakerFromExifText("  Canon\t"), "Canon");
    EXPECT_EQ(MakerFromExifText("   "), "");
    EXPECT_EQ(ModelFromExifText("  Canon PowerShot S50 \r\n"), "Canon PowerShot S50");
}

TEST(CameraNameTest, RemoveInvalidNameCharsDropsTheNineCharacters) {
    std::string text = "E-300/Pro";
    RemoveInvalidNameChars(text);
    EXPECT_EQ(text, "E-300Pro");
    // Characters outside ASCII stay as they are.
    text = "a\\b/c:d*e?f<g>h|i\"j写真";
    RemoveInvalidNameChars(text);
    EXPECT_EQ(text, "abcdefghij写真");
}

// Control characters go as well as the nine. The fallback is chosen by what is left after that:
// "/.." turns into ".." only once its slash is gone, so a check made before the cleaning would
// miss it.
TEST(CameraNameTest, CleanedNamesCannotSteerAPath) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"E-300/Pro", "E-300Pro"},
        {"..", "_Model"},
        {".", "_Model"},
        {"./", "_Model"},
        {"/..", "_Model"},
        {"..\\", "_Model"},
        {"", "_Model"},
        {"::", "_Model"},
        {"a\nb\tc\x7f", "abc"},
        {"\x01\x02", "_Model"},
        {"...", "..."},  // names a file, not the parent folder
        {"Canon PowerShot S50", "Canon PowerShot S50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CleanCameraName(c.text, "_Model"), c.expected);
    }
}

}  // namespace
}  // namespace kalvo
