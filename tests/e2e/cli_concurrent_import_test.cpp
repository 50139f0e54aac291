// Two imports of one card into one library at the same time, as two started windows or a script and
// a window could run them: between them they must lose no picture.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"

namespace kalvo::test {
namespace {

constexpr int kRounds = 10;
constexpr int kPictures = 12;

TEST(CliConcurrentImport, TwoRunsOnOneCardOfOneSecondLoseNothing) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CliSandbox box;
        std::map<std::string, std::string> originals;  // name -> bytes
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = "IMG_" + std::to_string(1000 + i) + ".JPG";
            ASSERT_TRUE(WriteSmallPicture(box / ("in/" + name), {"2005:02:14 10:00:00", static_cast<uint32_t>(i + 1)}));
            originals[name] = ReadTextFile(box / ("in/" + name));
        }
        // The serial rule gives every picture of the second its own name, and each run deletes what
        // it copied.
        const std::vector<std::string> arguments = {"-autodetect", "off", "-indir", box / "in/", "-outdir",
                                                    box / "out/", "-ow_addsn", "-ow_sndigits", "3",
                                                    "-deleteorg", "on"};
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

}  // namespace
}  // namespace kalvo::test
