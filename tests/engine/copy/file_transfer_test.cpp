#include "engine/copy/file_transfer.h"

#include <gtest/gtest.h>
#include <xxhash.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/content_hasher.h"
#include "platform/files.h"
#include "support/scripted_file_faults.h"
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

// A disk that lies: the copy was written and flushed, its cached pages hold the right bytes, but what
// the disk gives back differs. Only a read-back that drops those pages first sees it, and the source
// must stay.
TEST_F(FileTransferTest, CopyThatReadsBackDifferentlyFromTheDiskFailsAndTheSourceStays) {
    test::ScriptedFileFaults faults;
    faults.Fail(FileOperation::ReadBack, 1);
    const std::string dest = m_dir / "out/IMG_0001.JPG";
    std::string reason;
    ASSERT_TRUE(m_transfer.MakePendingCopy(Source(), dest, reason)) << reason;

    EXPECT_FALSE(m_transfer.Verify(Source(), reason));

    EXPECT_NE(reason.find(Source()), std::string::npos) << reason;
    EXPECT_EQ(faults.AskedCount(FileOperation::DropCache), 1);
    EXPECT_FALSE(m_transfer.Verified());
    ASSERT_EQ(m_transfer.Claim(dest, ClaimMode::NoReplace, reason), ClaimResult::Claimed) << reason;
    EXPECT_EQ(m_transfer.DeleteSource(Source(), reason), DeleteOutcome::Kept);
    EXPECT_EQ(ReadTextFile(Source()), "picture");
}

struct CheckCase {
    const char* name;
    SourceMode mode;
    CopyCheck check;
    bool readBack;  // the copy is hashed, flushed and read back from the disk
};

class FileTransferCheckTest : public FileTransferTest, public ::testing::WithParamInterface<CheckCase> {};

// A checked copy is flushed, its pages dropped and read back from the disk of this test's folder
// (no FUSE drive or share); an unchecked one keeps the kernel's copy, no flush and no read.
TEST_P(FileTransferCheckTest, ChecksFromTheDiskExactlyWhenAsked) {
    const CheckCase& c = GetParam();
    test::ScriptedFileFaults faults;
    FileTransfer transfer{c.mode, [](std::chrono::milliseconds) {}, nullptr, c.check};
    std::string reason;
    ASSERT_TRUE(transfer.MakePendingCopy(Source(), m_dir / "out/IMG_0001.JPG", reason)) << reason;

    ASSERT_TRUE(transfer.Verify(Source(), reason)) << reason;

    EXPECT_EQ(transfer.Verified(), c.readBack);
    EXPECT_FALSE(transfer.VerifiedFromMemory());
    EXPECT_EQ(faults.AskedCount(FileOperation::Sync), c.readBack ? 1 : 0);
    EXPECT_EQ(faults.AskedCount(FileOperation::DropCache), c.readBack ? 1 : 0);
    EXPECT_EQ(faults.AskedCount(FileOperation::ReadBack), c.readBack ? 1 : 0);
    EXPECT_EQ(transfer.Hash().size(), c.readBack ? 16u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, FileTransferCheckTest,
                         ::testing::Values(CheckCase{"Kept", SourceMode::Keep, CopyCheck::WhenDeleting, false},
                                           CheckCase{"KeptVerified", SourceMode::Keep, CopyCheck::Always, true},
                                           CheckCase{"Deleted", SourceMode::Delete, CopyCheck::WhenDeleting, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two files that differ in one byte never hash alike, whichever block the byte is in; one file
// hashes alike however its bytes are split.
TEST(ContentHasherTest, HashFollowsEveryByteNotTheBlocks) {
    std::vector<uint8_t> bytes(3000, 0x5a);
    ContentHasher whole;
    whole.Add(bytes.data(), bytes.size());
    ContentHasher split;
    split.Add(bytes.data(), 1000);
    split.Add(bytes.data() + 1000, 2000);
    EXPECT_EQ(whole.Digest(), split.Digest());
    for (const size_t at : {size_t{0}, size_t{1500}, size_t{2999}}) {
        SCOPED_TRACE(at);
        std::vector<uint8_t> other = bytes;
        other[at] ^= 1;
        ContentHasher changed;
        changed.Add(other.data(), other.size());
        EXPECT_NE(changed.Digest(), whole.Digest());
    }
}

// The ledger keeps content hashes across runs and machines: whichever vector unit hashes, in blocks,
// the digest is XXH3-128 of the bytes as the portable one-shot function gives it, most significant
// byte first.
TEST(ContentHasherTest, DigestIsTheXxh3OfTheBytes) {
    std::vector<uint8_t> bytes((size_t{1} << 20) + 4099);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    ContentHasher hasher;
    hasher.Add(bytes.data(), 70000);
    hasher.Add(bytes.data() + 70000, bytes.size() - 70000);
    XXH128_canonical_t expected;
    XXH128_canonicalFromHash(&expected, XXH3_128bits(bytes.data(), bytes.size()));
    const ContentHash digest = hasher.Digest();
    EXPECT_TRUE(std::equal(digest.begin(), digest.end(), std::begin(expected.digest)));
    const ContentHash empty = ContentHasher().Digest();
    EXPECT_EQ(empty.front(), 0x99);
    EXPECT_EQ(empty.back(), 0x7f);
}

}  // namespace
}  // namespace kalvo
