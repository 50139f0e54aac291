// Stop signals during a kalvo-cli run: SIGINT from the keyboard, SIGTERM from the system going down
// and SIGHUP from a closed terminal each cancel the run as the window's abort button does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "e2e/cli_sandbox.h"
#include "e2e/pseudo_terminal.h"
#include "e2e/small_pictures.h"
#include "mkcard/mkcard.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct SignalCase {
    int signal;
    const char* name;
};
const SignalCase kStopSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

constexpr size_t kCardFiles = 300;
// The program's own word for a copied file, and a space of its padding.
constexpr char kCopied[] = "コピー ";

size_t CountLinesStartingWith(const std::string& text, const std::string& prefix) {
    const std::vector<std::string> lines = LinesOf(text);
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

// The signal comes in the middle of the copy: the run stops between files, every file it copied is
// reported, no temporary copy is left in the output folder, and the exit status is a cancel's.
TEST(CliStopSignal, CancelsTheCopyBetweenFilesAndLeavesNoTemporaryCopy) {
    for (const SignalCase& c : kStopSignals) {
        SCOPED_TRACE(c.name);
        CliSandbox box;
        ASSERT_TRUE(mkcard::WriteBulkCard(box.CardRoot('E'), kCardFiles, 4000));
        auto child = box.Start({"-autodetect", "on", "-outdir", box / "out/", "-rotatebyexif", "off",
                                "-makethumbnails", "off", "-deleteorg", "off"});
        // The first copied file: the copy is under way, and with its output held to a page the run
        // cannot get far past this line before the test reads on.
        std::string line;
        while (child->ReadLine(line) && !line.starts_with(kCopied)) {
        }
        ASSERT_TRUE(line.starts_with(kCopied)) << line;

        child->Signal(c.signal);
        const ChildOutcome run = child->Finish();

        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_THAT(run.out, HasSubstr("中止しました\n"));
        const std::vector<std::string> copied = FilesUnder(box / "out");
        EXPECT_FALSE(copied.empty());
        EXPECT_LT(copied.size(), kCardFiles);
        for (const std::string& name : copied) EXPECT_THAT(name, Not(HasSubstr(".kalvo-")));
        EXPECT_EQ(CountLinesStartingWith(run.out, kCopied), copied.size());
        EXPECT_EQ(FilesUnder(box.CardRoot('E')).size(), kCardFiles);
    }
}

// The signal comes while the run waits for its confirmation on the terminal: the question ends at
// once, and the run ends as cancelled with nothing copied.
TEST(CliStopSignal, EndsTheQuestionOnTheTerminal) {
    for (const SignalCase& c : kStopSignals) {
        SCOPED_TRACE(c.name);
        CliSandbox box;
        ASSERT_TRUE(WriteSmallPicture(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 11:58:10", 1}));
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.Valid());
        auto child = box.Start({"-autodetect", "on", "-confirm", "on", "-outdir", box / "out/"}, terminal.FarPath());
        ASSERT_TRUE(terminal.WaitToShow("[y/N] ")) << terminal.Shown();

        child->Signal(c.signal);
        const ChildOutcome run = child->Finish();

        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_THAT(run.out, HasSubstr("中止しました\n"));
        EXPECT_TRUE(FilesUnder(box / "out").empty());
    }
}

}  // namespace
}  // namespace kalvo::test
