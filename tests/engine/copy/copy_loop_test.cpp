#include "engine/copy/copy_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo {
namespace {

// Two files whose names could meet wait for each other; others may be in flight together.
TEST(NamesMayMeetTest, Table) {
    const struct {
        std::vector<std::string> ours;
        std::vector<std::string> theirs;
        bool meet;
    } cases[] = {
        {{"/out/D.JPG"}, {"/out/D.JPG"}, true},
        {{"/out/D.JPG"}, {"/out/D.CR3"}, true},     // a pair's partner
        {{"/out/D_01.JPG"}, {"/out/D.JPG"}, true},  // a serial variant
        {{"/out/D.JPG"}, {"/out/D_01.JPG"}, true},
        {{"/out/img.jpg"}, {"/out/IMG.JPG"}, true},  // a case-blind card or share
        {{"/out/D.JPG"}, {"/out/E.JPG"}, false},
        {{"/out/D.JPG"}, {"/out2/D.JPG"}, false},
        {{"/card/IMG_1.JPG", "/out/D.JPG"}, {"/card/IMG_2.JPG", "/out/E.JPG"}, false},
        {{"/card/IMG_1.JPG", "/out/D.JPG", ""}, {"", "/out/D_02.JPG"}, true},
        {{"", ""}, {"", "/out/D.JPG"}, false},  // an empty path (no thumbnail) meets nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ours.front() + " / " + c.theirs.front());
        EXPECT_EQ(NamesMayMeet(c.ours, c.theirs), c.meet);
        EXPECT_EQ(NamesMayMeet(c.theirs, c.ours), c.meet);
    }
}

}  // namespace
}  // namespace kalvo
