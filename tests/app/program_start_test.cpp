#include "app/program_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

// A program installed for every user cannot write its own folder: its settings go to the user's
// settings folder instead. (Root may write anywhere, so an unwritable folder stands in as one that
// is not there.)
TEST(SettingsFileTest, NextToTheProgramUnlessItsFolderCannotBeWritten) {
    test::TempDir dir;
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);

    EXPECT_EQ(SettingsFileFor(dir.Path() + "/"), dir / "Kalvo.ini");
    EXPECT_EQ(SettingsFileFor(dir / "usr/lib/kalvo/"), dir / "config/kalvo/Kalvo.ini");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "config/kalvo"));

    if (saved != nullptr) {
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace kalvo
