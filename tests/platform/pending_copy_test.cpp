#include "platform/pending_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

// Sorted because directory iteration has no promised order, and the tests compare whole lists.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a fresh card with one picture and an output folder that already holds `keep`.
// That file makes the folder exist before the first copy and shows up in each expected listing.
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
        ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out(name), FlushMode::Sync, CopyPermissions::AsSource))
            << copy.Error();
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
        ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out("a.JPG"), FlushMode::None, CopyPermissions::AsSource));
        EXPECT_EQ(Names(m_dir / "out").size(), 2u);
    }
    EXPECT_EQ(Names(m_dir / "out"), std::vector<std::string>{"keep"});

    ASSERT_TRUE(WriteTextFile(Out("protected.JPG"), "protected"));
    ASSERT_TRUE(SetReadOnly(Out("protected.JPG")));
    PendingCopy copy;
    ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out("protected.JPG"), FlushMode::None, CopyPermissions::AsSource));
    EXPECT_EQ(copy.Claim(Out("protected.JPG"), ClaimMode::Replace, FlushMode::None), ClaimResult::Failed);
    EXPECT_NE(copy.Error().find("read-only"), std::string::npos) << copy.Error();
    EXPECT_EQ(copy.Claim(Out("keep"), ClaimMode::Replace, FlushMode::None), ClaimResult::Claimed);
    EXPECT_EQ(ReadTextFile(Out("keep")), "picture");
    EXPECT_EQ(ReadTextFile(Out("protected.JPG")), "protected");
}

TEST_F(PendingCopyTest, SourceThatIsNoFileIsRefusedWithItsReason) {
    PendingCopy copy;
    EXPECT_FALSE(copy.Make(m_dir / "card", Out("x.JPG"), FlushMode::None, CopyPermissions::AsSource));
    EXPECT_NE(copy.Error().find("not a file"), std::string::npos) << copy.Error();
    EXPECT_FALSE(copy.Make(m_dir / "card/missing.JPG", Out("x.JPG"), FlushMode::None, CopyPermissions::AsSource));
    EXPECT_NE(copy.Error().find("No such file"), std::string::npos) << copy.Error();
    EXPECT_EQ(Names(m_dir / "out"), std::vector<std::string>{"keep"});
}

// A link put in a picture's place leads to some file of the user's: the copy refuses it rather than
// copying what it leads to.
TEST_F(PendingCopyTest, LinkInTheSourcesPlaceIsRefusedWithItsReason) {
    ASSERT_TRUE(WriteTextFile(m_dir / "home/private", "secret"));
    ASSERT_EQ(symlink((m_dir / "home/private").c_str(), (m_dir / "card/b.JPG").c_str()), 0);
    PendingCopy copy;
    EXPECT_FALSE(copy.Make(m_dir / "card/b.JPG", Out("b.JPG"), FlushMode::None, CopyPermissions::AsSource));
    EXPECT_NE(copy.Error().find(m_dir / "card/b.JPG"), std::string::npos) << copy.Error();
    EXPECT_NE(copy.Error().find("symbolic links"), std::string::npos) << copy.Error();
    EXPECT_EQ(Names(m_dir / "out"), std::vector<std::string>{"keep"});
}

// A copy gets the permissions of any new file (the umask's), but never more than its source had: a
// private file does not become readable by everyone in the library. A copy that is to be worked on
// keeps its owner's write bit, also from a read-only source.
TEST_F(PendingCopyTest, CopyIsNeverMoreOpenThanItsSource) {
    const struct {
        mode_t source;
        mode_t umask;
        mode_t copy;          // CopyPermissions::AsSource
        mode_t writableCopy;  // CopyPermissions::Writable
    } cases[] = {
        {0644, 022, 0644, 0644}, {0600, 022, 0600, 0600}, {0640, 022, 0640, 0640}, {0644, 077, 0600, 0600},
        {0755, 022, 0644, 0644}, {0444, 022, 0444, 0644}, {0666, 002, 0664, 0664}, {0400, 077, 0400, 0600},
    };
    struct RestoredUmask {
        mode_t saved = umask(022);
        ~RestoredUmask() { umask(saved); }
    } restored;
    for (const auto& c : cases) {
        for (const auto& [permissions, expected] :
             {std::pair{CopyPermissions::AsSource, c.copy}, std::pair{CopyPermissions::Writable, c.writableCopy}}) {
            SCOPED_TRACE(testing::Message() << std::oct << "source " << c.source << ", umask " << c.umask
                                            << ", expected " << expected);
            ASSERT_EQ(chmod((m_dir / "card/a.JPG").c_str(), c.source), 0);
            umask(c.umask);
            PendingCopy copy;
            ASSERT_TRUE(copy.Make(m_dir / "card/a.JPG", Out("a.JPG"), FlushMode::None, permissions)) << copy.Error();
            struct stat status {};
            ASSERT_EQ(stat(copy.Path().c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, expected);
        }
    }
}

}  // namespace
}  // namespace kalvo
