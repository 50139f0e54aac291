// kalvo-cli with a video camera's card in a simulated drive, and with companions: the card is found
// without DCIM when its movies are on the extension list, its movies are named by the camera's clock,
// a clip's XML and a picture's sidecar come along, and the summary counts them on a line of their own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "mkcard/camcorder_card.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;

TEST(CliCamcorder, AVideoCamerasCardIsFoundAndItsMoviesNamedByTheCamerasClock) {
    CliSandbox box;
    ASSERT_TRUE(mkcard::WriteAvchdCard(box.CardRoot('E'), {"2011:07:15 18:42:09", "2011:07:16 08:00:00"}));

    const ChildOutcome run =
        box.Run({"-autodetect", "on", "-mediainfo", "on", "-accept", "JPG,MTS", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesUnder(box / "out"), (std::vector<std::string>{"110715_184209.MTS", "110716_080000.MTS"}));
}

// With the default extension list a card without DCIM is no card, whatever movies it holds.
TEST(CliCamcorder, WithTheDefaultListAVideoCamerasCardIsNoCard) {
    CliSandbox box;
    ASSERT_TRUE(mkcard::WriteAvchdCard(box.CardRoot('E'), {"2011:07:15 18:42:09"}));
    ASSERT_TRUE(mkcard::WriteXavcCard(box.CardRoot('F'), {"2021:02:03 04:05:06"}));

    const ChildOutcome run = box.Run({"-autodetect", "on", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("メモリカードが一枚もマウントされていません"));
    EXPECT_FALSE(std::filesystem::exists(box / "out"));
}

TEST(CliCamcorder, CompanionsAreCopiedAndCountedOnALineOfTheirOwn) {
    const struct {
        const char* name;
        const char* locale;
        const char* line;
    } kLanguages[] = {{"Japanese", "ja_JP.UTF-8", "\n付属ファイル1個"}, {"English", "C.UTF-8", "\nCompanions 1"}};
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language.name);
        CliSandbox box;
        box.InstallModuleShelf();
        ASSERT_TRUE(WriteSmallPicture(box / "in/IMG_0001.JPG", {"2006:05:01 10:00:00", 1}));
        ASSERT_TRUE(WriteTextFile(box / "in/IMG_0001.XMP", "<x:xmpmeta/>"));

        const ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/",
                                          "-companions", "on"},
                                         {std::string("LANG=") + language.locale});

        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FilesUnder(box / "out"), (std::vector<std::string>{"060501_100000.JPG", "060501_100000.XMP"}));
        EXPECT_THAT(run.out, HasSubstr(language.line));
    }
}

}  // namespace
}  // namespace kalvo::test
