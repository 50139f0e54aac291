#include "app/program_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ScopedVariable;

// A copy running from its own folder keeps Kalvo.ini there; an installed program (the marker that
// cmake --install writes beside it) keeps it in the user's settings folder even where it could write
// its own folder, as root can. (Root may write anywhere, so a folder that is not there stands in as
// one that cannot be written.)
TEST(SettingsFileTest, NextToACopyInTheUsersFolderForAnInstalledProgram) {
    test::TempDir dir;
    ASSERT_TRUE(test::WriteTextFile(dir / "usr/lib/kalvo/installed", "installed by cmake --install\n"));
    ASSERT_TRUE(test::WriteTextFile(dir / "copy/kalvo-cli", ""));
    struct Case {
        const char* name;
        std::string programFolder;
        std::optional<std::string> configHome;  // $XDG_CONFIG_HOME; $HOME is unset
        std::string expected;
    };
    const Case cases[] = {
        {"a copy in its own folder", dir / "copy/", dir / "config", dir / "copy/Kalvo.ini"},
        {"a copy without a settings folder", dir / "copy/", std::nullopt, dir / "copy/Kalvo.ini"},
        {"a copy whose folder cannot be written", dir / "missing/", dir / "config", dir / "config/kalvo/Kalvo.ini"},
        {"an installed program", dir / "usr/lib/kalvo/", dir / "config", dir / "config/kalvo/Kalvo.ini"},
        {"an installed program without a settings folder", dir / "usr/lib/kalvo/", std::nullopt, ""},
    };
    ScopedVariable noHome("HOME", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "config");
        ScopedVariable config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(SettingsFileFor(c.programFolder), c.expected);
        if (c.expected.empty()) continue;
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expected).parent_path()));
    }
}

// Nothing of a start lands in an installed program's folder, the counters included.
TEST(SettingsFileTest, AnInstalledProgramWritesNothingInItsFolder) {
    test::TempDir dir;
    const std::string program = dir / "usr/lib/kalvo/";
    ASSERT_TRUE(test::WriteTextFile(program + "installed", "installed by cmake --install\n"));
    for (const std::optional<std::string>& configHome : {std::optional<std::string>(dir / "config"),
                                                          std::optional<std::string>()}) {
        SCOPED_TRACE(configHome.value_or("no settings folder"));
        ScopedVariable noHome("HOME", std::nullopt);
        ScopedVariable config("XDG_CONFIG_HOME", configHome);
        ProgramStart start(program);
        start.Load(1'700'000'000);
        EXPECT_TRUE(start.Store().SaveRunCounters(start.Counters()) == configHome.has_value());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program), {}), 1);
        if (configHome) {
            EXPECT_TRUE(std::filesystem::is_regular_file(*configHome + "/kalvo/Kalvo.ini"));
        }
    }
}

}  // namespace
}  // namespace kalvo
