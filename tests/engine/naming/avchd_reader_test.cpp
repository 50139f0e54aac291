/*
 * Checks that the shooting time of an AVCHD clip is read from the "MDPM" block within its stream,
 * or from the clip-info file beside it when the stream has none. The mkcard functions build the
 * streams and clip-info files from a recipe, and the faults are made by changing or cutting those
 * bytes. Streams are read from memory for the table of faults, and from files where the number of
 * reads or the folder layout matters.
 */
#include "engine/naming/avchd_reader.h"

#include <gtest/gtest.h>

#include "engine/naming/jst_time.h"
#include "engine/naming/media_read.h"
#include "mkcard/camcorder_card.h"
#include "mkcard/mkcard.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::AvchdSpec;
using test::Jst;

class AvchdReaderTest : public test::JstTest {};

AvchdSpec Clip(const char* date) {
    AvchdSpec recipe;
    recipe.date = date;
    recipe.dataBytes = 2000;
    return recipe;
}

// `data` with the byte after the first "MDPM" block's identifier and name moved by `offset` replaced.
std::vector<uint8_t> PatchedAfterMdpm(std::vector<uint8_t> data, size_t offset, uint8_t value) {
    // The 4 added below steps over the letters "MDPM", so offset 0 is the first byte after them.
    // The vector is taken by value, which leaves the caller's stream as it was for the other rows.
    const size_t at = test::Find(data, "MDPM");
    if (at + 4 + offset < data.size()) data[at + 4 + offset] = value;
    return data;
}

TEST_F(AvchdReaderTest, StreamsAndTheirFaults) {
    AvchdSpec plain = Clip("2011:07:15 18:42:09");
    plain.sourcePackets = false;
    AvchdSpec split = Clip("2011:07:15 18:42:09");
    split.splitSei = true;
    AvchdSpec none = Clip("2011:07:15 18:42:09");
    // A recipe without a date makes a stream that has no block at all.
    none.date.reset();
    const std::vector<uint8_t> card = mkcard::MakeAvchdStream(Clip("2011:07:15 18:42:09"));
    // In the patched rows, offset 5 is the month, where 0x1A is no BCD because its low half is
    // ten, and offset 0 is the number of entries, set to none. The cut row keeps four bytes after
    // the name, so the block begins but ends before its month. A broken block must fail the read,
    // not yield a wrong date.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int64_t shot;  // -1: the read fails
    } kCases[] = {
        {"source packets, as on a card", card, Jst(2011, 7, 15, 18, 42, 9)},
        {"transport packets", mkcard::MakeAvchdStream(plain), Jst(2011, 7, 15, 18, 42, 9)},
        {"the SEI goes on in the next packet", mkcard::MakeAvchdStream(split), Jst(2011, 7, 15, 18, 42, 9)},
        // Midnight of 2000 has runs of zero bytes, which the stream codes with emulation-prevention bytes.
        {"zero bytes in the date", mkcard::MakeAvchdStream(Clip("2000:01:01 00:00:00")), Jst(2000, 1, 1, 0, 0, 0)},
        {"no MDPM block", mkcard::MakeAvchdStream(none), -1},
        {"a month that is no BCD", PatchedAfterMdpm(card, 5, 0x1A), -1},
        {"no date entries", PatchedAfterMdpm(card, 0, 0), -1},
        {"cut in the block", test::Cut(card, test::Find(card, "MDPM") + 8), -1},
        {"no transport stream", std::vector<uint8_t>(4096, 0x00), -1},
        {"empty", {}, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const test::MediaRead read = test::ReadMediaBytes(c.bytes, MediaFormat::Avchd);
        // The time is compared only after a successful read; for the failing rows the result alone
        // counts.
        EXPECT_EQ(read.ok, c.shot != -1);
        if (c.shot != -1) {
            EXPECT_EQ(read.info.shootingTime, c.shot);
        }
    }
}

TEST_F(AvchdReaderTest, ReadsOnlyTheStartOfALongStream) {
    test::TempDir temp;
    AvchdSpec clip = Clip("2011:07:15 18:42:09");
    // 8 MiB of data, so that a reader going through the whole clip would need more than the single
    // read allowed below.
    clip.dataBytes = 8 << 20;
    const std::string path = temp / "00000.MTS";
    ASSERT_TRUE(mkcard::WriteBytes(path, mkcard::MakeAvchdStream(clip)));
    test::MediaRead read;
    EXPECT_EQ(test::ReadsOf(path, MediaFormat::Avchd, read), 1);
    EXPECT_TRUE(read.ok);
}

TEST_F(AvchdReaderTest, ClipInfo) {
    const std::vector<uint8_t> info = mkcard::MakeClipInfo("2011:07:15 18:42:09");
    std::vector<uint8_t> foreign = info;
    // Only the first byte of the file's identifier is spoilt. The date block is still there, so
    // the refusal has to come from the identifier.
    foreign[0] = 'X';
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    } kCases[] = {
        {"with its block", info, true},
        {"without a block", mkcard::MakeClipInfo(std::nullopt), false},
        {"not a clip-info file", foreign, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MediaBytes bytes(c.bytes.data(), c.bytes.size());
        ShootingInfo shot;
        EXPECT_EQ(ReadClipInfo(shot, bytes), c.ok);
        if (c.ok) {
            EXPECT_EQ(shot.shootingTime, Jst(2011, 7, 15, 18, 42, 9));
        }
    }
}

// A stream whose packets hold no block is named by its clip-info file, of the same number in the
// CLIPINF folder beside STREAM.
TEST_F(AvchdReaderTest, AStreamWithoutItsBlockIsNamedByItsClipInfo) {
    test::TempDir temp;
    AvchdSpec silent = Clip("2011:07:15 18:42:09");
    silent.date.reset();
    // The clip-info file is looked for by the stream's path, so the test needs the folders laid
    // out as on a card, with STREAM and CLIPINF side by side.
    const std::string bdmv = temp / "PRIVATE/AVCHD/BDMV/";
    ASSERT_TRUE(mkcard::WriteBytes(bdmv + "STREAM/00003.MTS", mkcard::MakeAvchdStream(silent)));
    ASSERT_TRUE(mkcard::WriteBytes(bdmv + "STREAM/00004.MTS", mkcard::MakeAvchdStream(silent)));
    // Only clip 00003 gets a clip-info file. Clip 00004 must still fail, which shows that a
    // neighbour's file is not taken for it.
    ASSERT_TRUE(mkcard::WriteBytes(bdmv + "CLIPINF/00003.CPI", mkcard::MakeClipInfo("2012:03:04 05:06:07")));
    ShootingInfo info;
    ASSERT_TRUE(ReadMediaInfo(info, bdmv + "STREAM/00003.MTS", MediaFormat::Avchd));
    EXPECT_EQ(info.shootingTime, Jst(2012, 3, 4, 5, 6, 7));
    // `info` may still hold the time of the clip before, so only the result is checked.
    EXPECT_FALSE(ReadMediaInfo(info, bdmv + "STREAM/00004.MTS", MediaFormat::Avchd));
}

}  // namespace
}  // namespace kalvo
