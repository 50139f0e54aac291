#include "engine/copy/file_transfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

class FileTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTextFile(Source(), "picture"));
        std::filesystem::create_directory(m_dir / "out");
    }
    std::string Source() const { return m_dir / "card/IMG_0001.JPG"; }

    // Copies the source beside `dest`, checked as a deleting run checks it.
    void MakeCheckedCopy(const std::string& dest) {
        std::string reason;
        ASSERT_TRUE(m_transfer.MakePendingCopy(Source(), dest, reason)) << reason;
        ASSERT_TRUE(m_transfer.Verify(Source(), reason)) << reason;
    }

    TempDir m_dir;
    FileTransfer m_transfer{SourceMode::Delete, [](std::chrono::milliseconds) {}};
};

// A copy that took its source's own name in another spelling is the source now: deleting the source
// would delete the only picture there is.
TEST_F(FileTransferTest, SourceIsNeverDeletedThroughAnotherSpellingOfItsCopy) {
    const std::string spelling = m_dir / "out/../card/IMG_0001.JPG";
    MakeCheckedCopy(m_dir / "out/IMG_0001.JPG");
    std::string reason;
    ASSERT_EQ(m_transfer.Claim(spelling, ClaimMode::Replace, reason), ClaimResult::Claimed) << reason;

    EXPECT_EQ(m_transfer.DeleteSource(Source(), reason), DeleteOutcome::Failed);

    EXPECT_NE(reason.find(spelling), std::string::npos) << reason;
    EXPECT_EQ(ReadTextFile(Source()), "picture");
}

// A picture protected in the camera is worked on (turned) as a pending copy before that takes its
// name, so the pending copy is writable from the start; the source stays protected and is kept.
TEST_F(FileTransferTest, ProtectedSourceGivesAWritablePendingCopyAndStays) {
    ASSERT_EQ(chmod(Source().c_str(), 0444), 0);
    const std::string dest = m_dir / "out/IMG_0001.JPG";
    MakeCheckedCopy(dest);

    EXPECT_FALSE(IsReadOnly(m_transfer.PendingPath()));
    std::string reason;
    ASSERT_EQ(m_transfer.Claim(dest, ClaimMode::NoReplace, reason), ClaimResult::Claimed) << reason;
    EXPECT_EQ(m_transfer.DeleteSource(Source(), reason), DeleteOutcome::Protected);
    EXPECT_TRUE(IsReadOnly(Source()));
    EXPECT_EQ(ReadTextFile(dest), "picture");
}

}  // namespace
}  // namespace kalvo
