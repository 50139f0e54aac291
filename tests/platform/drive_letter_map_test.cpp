#include "platform/drive_letter_map.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(DriveLetterMap, NewVolumesTakeTheLowestFreeLetterAndKeepIt) {
    DriveLetterMap letters;
    letters.Update({"8:17", "179:1", "8:33"});
    EXPECT_EQ(letters.LetterOf("8:17"), 'D');
    EXPECT_EQ(letters.LetterOf("179:1"), 'E');
    EXPECT_EQ(letters.LetterOf("8:33"), 'F');

    // The first card is pulled: the others keep their letters, the next newcomer takes the gap.
    letters.Update({"179:1", "8:33"});
    EXPECT_EQ(letters.LetterOf("8:17"), '\0');
    EXPECT_EQ(letters.VolumeAt('D'), "");
    letters.Update({"8:49", "179:1", "8:65", "8:33"});
    EXPECT_EQ(letters.LetterOf("8:49"), 'D');
    EXPECT_EQ(letters.LetterOf("179:1"), 'E');
    EXPECT_EQ(letters.LetterOf("8:33"), 'F');
    EXPECT_EQ(letters.LetterOf("8:65"), 'G');
    EXPECT_EQ(letters.VolumeAt('G'), "8:65");

    // Coming back after being gone is a new appearance.
    letters.Update({"8:17", "8:49", "179:1", "8:65", "8:33"});
    EXPECT_EQ(letters.LetterOf("8:17"), 'H');
}

TEST(DriveLetterMap, VolumesBeyondZGetNoLetter) {
    std::vector<std::string> volumes;
    for (int i = 0; i < 25; ++i) volumes.push_back("8:" + std::to_string(i));
    DriveLetterMap letters;
    letters.Update(volumes);
    EXPECT_EQ(letters.LetterOf("8:0"), 'D');
    EXPECT_EQ(letters.LetterOf("8:22"), 'Z');
    EXPECT_EQ(letters.LetterOf("8:23"), '\0');
    EXPECT_EQ(letters.VolumeAt('C'), "");
    EXPECT_EQ(letters.LetterOf(""), '\0');
}

}  // namespace
}  // namespace kalvo
