// Two imports of one card into one library at the same time, as two started windows or a script and
// a window could run them: between them they must lose no picture.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"

namespace kalvo::test {
namespace {

// How the two runs of each round import the card.
struct TwoRuns {
    int rounds;
    int pictures;                         // all shot in the same second, so every name collides
    std::string ini;                      // Kalvo.ini next to the program
    std::vector<std::string> collisions;  // the options choosing the collision rule
};

// Every round runs both imports at once on a fresh card of one second, each deleting what it copied;
// afterwards every picture's bytes must be on the card or in the library.
void ExpectNothingLost(const TwoRuns& runs) {
    for (int round = 0; round < runs.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CliSandbox box;
        if (!runs.ini.empty()) {
            ASSERT_TRUE(WriteTextFile(box.IniPath(), runs.ini));
        }
        std::map<std::string, std::string> originals;  // name -> bytes
        for (int i = 0; i < runs.pictures; ++i) {
            const std::string name = "IMG_" + std::to_string(1000 + i) + ".JPG";
            ASSERT_TRUE(WriteSmallPicture(box / ("in/" + name), {"2005:02:14 10:00:00", static_cast<uint32_t>(i + 1)}));
            originals[name] = ReadTextFile(box / ("in/" + name));
        }
        std::vector<std::string> arguments = {"-autodetect", "off", "-indir", box / "in/", "-outdir",
                                              box / "out/", "-deleteorg", "on"};
        arguments.insert(arguments.end(), runs.collisions.begin(), runs.collisions.end());
        ChildOutcome first, second;
        std::thread other([&] { second = box.Run(arguments); });
        first = box.Run(arguments);
        other.join();

        std::map<std::string, int> copies;  // bytes -> files in the library holding them
        for (const std::string& name : FilesUnder(box / "out")) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            ++copies[ReadTextFile(box / ("out/" + name))];
        }
        for (const auto& [name, bytes] : originals) {
            const bool onCard = ReadTextFile(box / ("in/" + name)) == bytes;
            EXPECT_TRUE(onCard || copies.count(bytes) != 0) << name << " is neither on the card nor in the library";
        }
        EXPECT_LE(first.exitCode, 1);
        EXPECT_LE(second.exitCode, 1);
    }
}

// The serial rule gives every picture of the second its own name.
TEST(CliConcurrentImport, TwoRunsOnOneCardOfOneSecondLoseNothing) {
    ExpectNothingLost({.rounds = 10, .pictures = 12, .ini = {}, .collisions = {"-ow_addsn", "-ow_sndigits", "3"}});
}

// The overwrite rule (which only the settings file chooses) gives all of them one name: each run may
// find the other's copy of a picture whose source is already deleted under the name it would replace.
TEST(CliConcurrentImport, TwoRunsUnderTheOverwriteRuleLoseNothing) {
    ExpectNothingLost({.rounds = 16,
                       .pictures = 12,
                       .ini = "[ProgramData]\nb_add_serial=0\nb_nocopy=0\nb_overwrite=1\n",
                       .collisions = {}});
}

// Two runs from two cards at once, each with another picture of the same second, into a library that
// holds that second's picture twice (under its name and its first number): smart copy lets each run
// replace the unnumbered file, since its numbered twin keeps it. Only one of them may: the other
// finds the file changed when it claims the name, and numbers its picture.
TEST(CliConcurrentImport, TwoRunsThatMayBothReplaceOneDuplicateLoseNothing) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CliSandbox box;
        const std::string earlier = "an earlier picture, kept twice";
        ASSERT_TRUE(WriteTextFile(box / "out/050214_100000.JPG", earlier));
        ASSERT_TRUE(WriteTextFile(box / "out/050214_100000_01.JPG", earlier));
        std::vector<std::string> pictures;
        std::vector<std::vector<std::string>> runs;
        for (int card = 0; card < 2; ++card) {
            const std::string source = box / ("card" + std::to_string(card) + "/IMG_0001.JPG");
            ASSERT_TRUE(WriteSmallPicture(source, {"2005:02:14 10:00:00", static_cast<uint32_t>(card + 1)}));
            pictures.push_back(ReadTextFile(source));
            runs.push_back({"-autodetect", "off", "-indir", box / ("card" + std::to_string(card) + "/"), "-outdir",
                            box / "out/", "-smartcopy", "on", "-ow_addsn", "-deleteorg", "on"});
        }
        ChildOutcome first, second;
        std::thread other([&] { second = box.Run(runs[1]); });
        first = box.Run(runs[0]);
        other.join();

        std::map<std::string, int> copies;  // bytes -> files in the library holding them
        for (const std::string& name : FilesUnder(box / "out")) ++copies[ReadTextFile(box / ("out/" + name))];
        EXPECT_NE(copies.count(earlier), 0u);
        for (const std::string& picture : pictures) EXPECT_EQ(copies.count(picture), 1u);
        EXPECT_EQ(FilesUnder(box / "card0").size() + FilesUnder(box / "card1").size(), 0u);
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(second.exitCode, 0) << second.err;
    }
}

}  // namespace
}  // namespace kalvo::test
