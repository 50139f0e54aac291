#include "engine/naming/media_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/naming/media_format.h"
#include "engine/naming/media_read.h"
#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"
#include "platform/file_reader.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

constexpr uint64_t kFileSize = 4 << 20;

class MediaBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> content(kFileSize);
        for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
        m_content = content;
        ASSERT_TRUE(mkcard::WriteBytes(m_path, content));
        ASSERT_TRUE(m_file.Open(m_path));
    }

    // The range at `offset` holds the file's bytes there.
    bool Matches(const uint8_t* range, uint64_t offset, uint64_t length) const {
        return range != nullptr && std::equal(range, range + length, m_content.begin() + static_cast<long>(offset));
    }

    test::TempDir m_dir;
    std::string m_path = m_dir / "movie.MP4";
    std::vector<uint8_t> m_content;
    FileReader m_file;
};

TEST_F(MediaBytesTest, RangesNearEachOtherComeWithOneRead) {
    MediaBytes bytes(m_file);
    EXPECT_EQ(bytes.Size(), kFileSize);
    EXPECT_TRUE(Matches(bytes.At(0, 8), 0, 8));
    EXPECT_TRUE(Matches(bytes.At(1000, 100), 1000, 100));
    EXPECT_TRUE(Matches(bytes.At(MediaBytes::kReadAhead - 16, 16), MediaBytes::kReadAhead - 16, 16));
    EXPECT_EQ(bytes.Reads(), 1);
    // A range that runs past the window is read anew from its start.
    EXPECT_TRUE(Matches(bytes.At(MediaBytes::kReadAhead - 8, 16), MediaBytes::kReadAhead - 8, 16));
    EXPECT_TRUE(Matches(bytes.At(kFileSize - 4, 4), kFileSize - 4, 4));
    EXPECT_EQ(bytes.Reads(), 3);
}

TEST_F(MediaBytesTest, ReadAheadCanBeSmall) {
    MediaBytes bytes(m_file, 16);
    EXPECT_TRUE(Matches(bytes.At(0, 8), 0, 8));
    EXPECT_TRUE(Matches(bytes.At(8, 8), 8, 8));
    EXPECT_EQ(bytes.Reads(), 1);
    EXPECT_TRUE(Matches(bytes.At(12, 8), 12, 8));
    EXPECT_EQ(bytes.Reads(), 2);
}

TEST_F(MediaBytesTest, RangesOutsideTheFileOrTooLongCostNoRead) {
    MediaBytes bytes(m_file);
    EXPECT_EQ(bytes.At(kFileSize - 3, 4), nullptr);
    EXPECT_EQ(bytes.At(kFileSize + 1, 0), nullptr);
    EXPECT_EQ(bytes.At(UINT64_MAX - 2, 8), nullptr);
    EXPECT_EQ(bytes.At(0, MediaBytes::kLargestRange + 1), nullptr);
    EXPECT_EQ(bytes.Reads(), 0);
    EXPECT_TRUE(Matches(bytes.At(8, MediaBytes::kLargestRange), 8, MediaBytes::kLargestRange));
}

// A file whose boxes send a reader hopping from end to end gets a few reads, then no more.
TEST_F(MediaBytesTest, ReadsStopAtTheBudget) {
    MediaBytes bytes(m_file);
    for (int i = 0; i < MediaBytes::kReadBudget; ++i) {
        SCOPED_TRACE(i);
        const uint64_t offset = (i % 2 == 0) ? 0 : kFileSize - 100;
        EXPECT_TRUE(Matches(bytes.At(offset, 10), offset, 10));
    }
    EXPECT_EQ(bytes.At(kFileSize / 2, 10), nullptr);
    EXPECT_EQ(bytes.Reads(), MediaBytes::kReadBudget);
    // What the last read brought stays readable.
    EXPECT_TRUE(Matches(bytes.At(kFileSize - 90, 10), kFileSize - 90, 10));
}

// A file of many empty records is cut off at the budget however small its ranges; a long range costs
// a step for every kBytesPerStep bytes of it.
TEST(MediaBytesMemoryTest, RangesStopAtTheWorkBudget) {
    const std::vector<uint8_t> data(64 * 1024);
    MediaBytes bytes(data.data(), data.size());
    const uint64_t hundredSteps = MediaBytes::kBytesPerStep * 100;  // and one for the range
    for (uint64_t i = 0; i < MediaBytes::kWorkBudget - 200; ++i) ASSERT_NE(bytes.At(i % 64, 0), nullptr);
    ASSERT_NE(bytes.At(0, hundredSteps), nullptr);
    EXPECT_EQ(bytes.Steps(), MediaBytes::kWorkBudget - 99);
    EXPECT_EQ(bytes.At(0, hundredSteps), nullptr);
    // Once refused, nothing more is handed out, however small.
    EXPECT_EQ(bytes.At(0, 0), nullptr);
    EXPECT_EQ(bytes.Steps(), MediaBytes::kWorkBudget);
}

// The budget is far above what the files of any format cost.
TEST(MediaBytesMemoryTest, NormalFilesCostASmallPartOfTheWorkBudget) {
    mkcard::ExifSpec exif;
    exif.make = mkcard::Tag("Canon");
    exif.model = mkcard::Tag("Canon EOS R5");
    exif.dateTimeOriginal = mkcard::Tag("2023:06:10 09:00:00");
    for (const char* name : {"a.NEF", "a.RAF", "a.CR3", "a.HEIC", "a.AVIF", "a.MP4", "a.MOV", "a.AVI"}) {
        SCOPED_TRACE(name);
        const test::MediaRead read =
            test::ReadMediaBytes(mkcard::MakeMediaFile(name, exif, 4096), MediaFormatOf(name));
        EXPECT_TRUE(read.ok);
        EXPECT_LT(read.steps, MediaBytes::kWorkBudget / 100);
    }
}

TEST(MediaBytesMemoryTest, HoldsExactlyItsBytes) {
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
    MediaBytes bytes(data.data(), data.size());
    ASSERT_NE(bytes.At(1, 4), nullptr);
    EXPECT_EQ(bytes.At(1, 4)[3], 5);
    EXPECT_NE(bytes.At(5, 0), nullptr);
    EXPECT_EQ(bytes.At(2, 4), nullptr);
    EXPECT_EQ(bytes.Reads(), 0);
}

}  // namespace
}  // namespace kalvo
