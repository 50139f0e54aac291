#include "platform/pending_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PendingCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTextFile(m_dir / "card/a.JPG", "picture"));
        ASSERT_TRUE(WriteTextFile(m_dir / "out/keep", "x"));
    }
    std::string Out(const std::string& name) const { return m_dir / ("out/" + name); }
    TempDir m_dir;
};

// Whatever is under the name, a file or a link to nothing, a claim without replacing leaves it be.
TEST_F(PendingCopyTest, ClaimWithoutReplacingLeavesATakenNameAlone) {
    ASSERT_TRUE(WriteTextFile(Out("file.JPG"), "another import's picture"));
    ASSERT_EQ(symlink("nowhere", Out("link.JPG").c_str()), 0);
    for (const char* name : {"file.JPG", "link.JPG"}) {
        SCOPED_TRACE(name);
        PendingCopy copy;
        ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out(name), FlushMode::Sync)) << copy.Error();
        EXPECT_EQ(ReadTextFile(copy.Path()), "picture");
        EXPECT_EQ(copy.Claim(Out(name), ClaimMode::NoReplace, FlushMode::Sync), ClaimResult::NameTaken);
        // The copy waits under its temporary name for the next name the caller chooses.
        EXPECT_EQ(copy.Claim(Out("free.JPG"), ClaimMode::NoReplace, FlushMode::Sync), ClaimResult::Claimed);
        EXPECT_EQ(ReadTextFile(Out("free.JPG")), "picture");
        ASSERT_TRUE(std::filesystem::remove(Out("free.JPG")));
    }
    EXPECT_EQ(ReadTextFile(Out("file.JPG")), "another import's picture");
    EXPECT_TRUE(std::filesystem::is_symlink(Out("link.JPG")));
    EXPECT_EQ(Names(m_dir / "out"), (std::vector<std::string>{"file.JPG", "keep", "link.JPG"}));
}

TEST_F(PendingCopyTest, UnclaimedCopyIsRemovedAndReplaceHonoursProtection) {
    {
        PendingCopy copy;
        ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out("a.JPG"), FlushMode::None));
        EXPECT_EQ(Names(m_dir / "out").size(), 2u);
    }
    EXPECT_EQ(Names(m_dir / "out"), std::vector<std::string>{"keep"});

    ASSERT_TRUE(WriteTextFile(Out("protected.JPG"), "protected"));
    ASSERT_TRUE(SetReadOnly(Out("protected.JPG")));
    PendingCopy copy;
    ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out("protected.JPG"), FlushMode::None));
    EXPECT_EQ(copy.Claim(Out("protected.JPG"), ClaimMode::Replace, FlushMode::None), ClaimResult::Failed);
    EXPECT_NE(copy.Error().find("read-only"), std::string::npos) << copy.Error();
    EXPECT_EQ(copy.Claim(Out("keep"), ClaimMode::Replace, FlushMode::None), ClaimResult::Claimed);
    EXPECT_EQ(ReadTextFile(Out("keep")), "picture");
    EXPECT_EQ(ReadTextFile(Out("protected.JPG")), "protected");
}

TEST_F(PendingCopyTest, SourceThatIsNoFileIsRefusedWithItsReason) {
    PendingCopy copy;
    EXPECT_FALSE(copy.Make(m_dir / "card", Out("x.JPG"), FlushMode::None));
    EXPECT_NE(copy.Error().find("not a file"), std::string::npos) << copy.Error();
    EXPECT_FALSE(copy.Make(m_dir / "card/missing.JPG", Out("x.JPG"), FlushMode::None));
    EXPECT_NE(copy.Error().find("No such file"), std::string::npos) << copy.Error();
    EXPECT_EQ(Names(m_dir / "out"), std::vector<std::string>{"keep"});
}

}  // namespace
}  // namespace kalvo
