// A video camera's card: its movies come from its movie folders when the extension list names them,
// named by their own clocks; the folder structure around them stays on the card unless the list asks
// for it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/run/run_import_fixture.h"
#include "mkcard/camcorder_card.h"

namespace kalvo::test {
namespace {

class CamcorderRunTest : public ImportRunTest {
protected:
    std::string Stream() const { return Card() + "PRIVATE/AVCHD/BDMV/STREAM/"; }
    std::string ClipInfo() const { return Card() + "PRIVATE/AVCHD/BDMV/CLIPINF/"; }

    void Import(const StringList& folders, const StringList& extensions) {
        ImportSettings& s = m_input.settings;
        s.indir = folders;
        s.m_extensions = extensions;
        s.b_media_info = true;
        Run();
    }
};

TEST_F(CamcorderRunTest, AvchdMoviesAreImportedFromTheirStreamFolderByTheirOwnClock) {
    ASSERT_TRUE(mkcard::WriteAvchdCard(Card(), {"2011:07:15 18:42:09", "2011:07:16 08:00:00"}));
    const struct {
        const char* name;
        bool wholeCard;
        StringList extensions;
        std::vector<std::string> out;
    } kCases[] = {
        {"the card's movie folder", false, {"JPG", "MTS"}, {"110715_184209.MTS", "110716_080000.MTS"}},
        {"the whole card", true, {"JPG", "MTS"}, {"110715_184209.MTS", "110716_080000.MTS"}},
        {"the movie folder, the default list", false, ImportSettings{}.m_extensions, {}},
        // The structure is the user's to ask for: its clip-info files are named by their file time,
        // the camera's clock, which mkcard gives them.
        {"the whole card, clip-info files asked for",
         true,
         {"JPG", "MTS", "CPI"},
         {"110715_184209.CPI", "110715_184209.MTS", "110715_184209_01.CPI", "110716_080000.CPI",
          "110716_080000.MTS", "110716_080000_01.CPI"}},
    };
    m_input.settings.collision_rule = CollisionRule::AddSerial;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Out());
        Import({c.wholeCard ? Card() : Stream()}, c.extensions);
        EXPECT_EQ(FilesIn(Out()), c.out);
    }
}

// With the default list a whole card's walk takes what it took before video cameras were known: the
// pictures of a card with DCIM, not the movies it also holds for a video camera.
TEST_F(CamcorderRunTest, TheDefaultListLeavesAVideoCamerasMoviesOnACardWithDcim) {
    ASSERT_TRUE(mkcard::WriteAvchdCard(Card(), {"2011:07:15 18:42:09"}));
    AddPicture("DCIM/100CANON/IMG_0001.JPG", "2024:05:01 10:00:00");
    Import({Card()}, ImportSettings{}.m_extensions);
    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"240501_100000.JPG"});
    EXPECT_EQ(FilesIn(Stream()), std::vector<std::string>{"00000.MTS"});
}

TEST_F(CamcorderRunTest, DeletingTakesTheStreamsAndLeavesTheStructure) {
    ASSERT_TRUE(mkcard::WriteAvchdCard(Card(), {"2011:07:15 18:42:09"}));
    m_input.settings.b_deleteok = true;
    Import({Card()}, {"JPG", "MTS"});
    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"110715_184209.MTS"});
    EXPECT_TRUE(FilesIn(Stream()).empty());
    EXPECT_EQ(FilesIn(ClipInfo()), std::vector<std::string>{"00000.CPI"});
    EXPECT_EQ(FilesIn(Card() + "PRIVATE/AVCHD/BDMV/"),
              (std::vector<std::string>{"BACKUP", "CLIPINF", "INDEX.BDM", "MOVIEOBJ.BDM", "PLAYLIST", "STREAM"}));
}

// A clip's XML goes with its clip under the clip's new name when companions are on.
TEST_F(CamcorderRunTest, AClipsXmlTravelsWithItsClip) {
    ASSERT_TRUE(mkcard::WriteXavcCard(Card(), {"2021:02:03 04:05:06"}));
    const std::string clips = Card() + "PRIVATE/M4ROOT/CLIP/";
    for (const bool companions : {false, true}) {
        SCOPED_TRACE(companions);
        std::filesystem::remove_all(Out());
        m_input.settings.b_companions = companions;
        Import({clips}, {"JPG", "MP4"});
        const std::vector<std::string> out = FilesIn(Out());
        ASSERT_EQ(out.size(), companions ? 2u : 1u);
        const std::string& movie = out.front();
        EXPECT_TRUE(movie.starts_with("2102")) << movie;
        EXPECT_TRUE(movie.ends_with(".MP4")) << movie;
        if (companions) {
            EXPECT_EQ(out.back(), movie.substr(0, movie.size() - 4) + ".XML");
        }
    }
}

}  // namespace
}  // namespace kalvo::test
