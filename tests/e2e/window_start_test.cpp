// How the window program kalvo starts when it cannot open a window as usual: without a display,
// when asked only for its help or version, and when its single-instance name cannot be had.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "support/foreign_listener.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class WindowStart : public ::testing::Test {
protected:
    WindowStart() { m_box.InstallWindow(); }

    std::string Program() const { return m_box.ProgramFolder() + "/kalvo"; }

    // kalvo with `arguments` and no display at all.
    ChildOutcome StartWithoutDisplay(const std::vector<std::string>& arguments,
                                     const std::string& platform = "QT_QPA_PLATFORM=xcb") const {
        std::vector<std::string> argv{Program()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return m_box.RunCommand(argv, {"DISPLAY", "WAYLAND_DISPLAY", platform});
    }

    CliSandbox m_box;
};

TEST_F(WindowStart, WithoutADisplayItEndsWithOneLineAndStatusTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string platform;
    };
    const Case cases[] = {
        {"no display", {}, "QT_QPA_PLATFORM=xcb"},
        {"no display, a run asked for", {"-autodetect", "on", "-autoexec"}, "QT_QPA_PLATFORM=xcb"},
        {"a platform that is not there", {}, "QT_QPA_PLATFORM=no-such-platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome run = StartWithoutDisplay(c.arguments, c.platform);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "kalvo: no display: use kalvo-cli\n");
        EXPECT_THAT(run.out, IsEmpty());
    }
}

TEST_F(WindowStart, HelpAndVersionNeedNoDisplayWhereverTheyStand) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-autodetect", "on", "-autoexec", "--help"}, {"-h", "-nosuch"}}) {
        SCOPED_TRACE(arguments.size());
        const ChildOutcome help = StartWithoutDisplay(arguments);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_THAT(help.err, IsEmpty());
        const std::vector<std::string> lines = LinesOf(help.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_THAT(lines.front(), HasSubstr(" kalvo ["));
        EXPECT_THAT(help.out, HasSubstr("\n  --version "));
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"-outdir", "/nowhere/", "--version", "-autoquit", "on"}}) {
        SCOPED_TRACE(arguments.size());
        const ChildOutcome version = StartWithoutDisplay(arguments);
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_THAT(version.err, IsEmpty());
        EXPECT_THAT(version.out, ::testing::MatchesRegex("kalvo [0-9]+\\.[0-9]+\n"));
    }
}

// A window that imports a card from the command line and closes: env(1) with `environment` starts
// it on a display of its own.
class InstanceStart : public WindowStart {
protected:
    InstanceStart() {
        EXPECT_TRUE(WriteSmallPicture(m_box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG",
                                      {"2005:02:14 11:58:10", 1}));
        // The closing message of a run that ejected its card would wait for a click.
        EXPECT_TRUE(WriteTextFile(m_box.IniPath(), "[ProgramData]\nb_eject=0\n"));
    }

    ChildOutcome ImportInto(const std::string& out, const std::vector<std::string>& environment) const {
        std::vector<std::string> argv{KALVO_SOURCE_DIR "/scripts/with-xvfb.sh", "env"};
        argv.insert(argv.end(), environment.begin(), environment.end());
        argv.insert(argv.end(),
                    {Program(), "-autodetect", "on", "-outdir", out, "-autoexec", "-autoquit", "on"});
        return m_box.RunCommand(argv);
    }
};

// When the single-instance name cannot be listened on, the window opens all the same (here it runs
// its import and closes), and standard error says that a second start will not find it.
TEST_F(InstanceStart, AnUnusableInstanceNameStillOpensTheWindowAndSaysSo) {
    // A file where a folder should be: no socket can be made below it (a missing folder would not
    // do, since the start makes the missing folder of its name).
    const std::string file = m_box / "not-a-folder";
    ASSERT_TRUE(WriteTextFile(file, ""));
    struct Case {
        const char* name;
        std::vector<std::string> environment;  // for env(1)
        std::string socket;
    };
    const Case cases[] = {
        {"runtime folder is a file", {"XDG_RUNTIME_DIR=" + file}, file + "/kalvo_kalvo"},
        {"no runtime folder, temporary folder is a file", {"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + file},
         file + "/kalvo-"},
    };
    int runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = m_box / ("out" + std::to_string(++runs) + "/");
        const ChildOutcome run = ImportInto(out, c.environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.err, HasSubstr("kalvo: a second start will not find this window (" + c.socket));
        EXPECT_EQ(FilesUnder(out), std::vector<std::string>{"050214_115810.JPG"});
    }
}

// Another user listening on the session's name cannot end the start by taking its raise request:
// the window opens, imports, and says why a second start will not find it.
TEST_F(InstanceStart, AnotherUsersListenerOnTheNameIsNotAsked) {
    if (geteuid() != 0) GTEST_SKIP() << "listening as another user needs root";
    const std::string runtime = m_box / "run";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    ForeignListener listener(runtime + "/kalvo_kalvo", kNobody);
    ASSERT_TRUE(listener.Listening());

    const std::string out = m_box / "out/";
    const ChildOutcome run = ImportInto(out, {"XDG_RUNTIME_DIR=" + runtime});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, HasSubstr("kalvo: a second start will not find this window (" + runtime +
                                   "/kalvo_kalvo: user id " + std::to_string(kNobody)));
    EXPECT_EQ(FilesUnder(out), std::vector<std::string>{"050214_115810.JPG"});
    EXPECT_EQ(listener.Heard(), "");
}

}  // namespace
}  // namespace kalvo::test
