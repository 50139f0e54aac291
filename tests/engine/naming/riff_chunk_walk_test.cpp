#include "engine/naming/riff_chunk_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mkcard/mkcard.h"
#include "platform/file_reader.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

constexpr uint64_t kFileSize = 1 << 20;
// Where a read brings in a window whose last 8 bytes hold a list's header, its type beyond.
constexpr uint64_t kWindowStart = 3 * MediaBytes::kReadAhead;
constexpr uint64_t kListAt = kWindowStart + MediaBytes::kReadAhead - 8;

// A list at the end of what one read brought in: its header inside, its type just past the window.
TEST(RiffChunkWalkTest, ListTypeThatNoReadCanBringEndsTheWalk) {
    test::TempDir dir;
    std::vector<uint8_t> content(kFileSize);
    const std::string list("LIST\x04\x01\x00\x00hdrl", 12);
    std::copy(list.begin(), list.end(), content.begin() + kListAt);
    ASSERT_TRUE(mkcard::WriteBytes(dir / "a.AVI", content));
    for (const bool readsLeft : {true, false}) {
        SCOPED_TRACE(readsLeft ? "reads left" : "reads spent");
        FileReader file;
        ASSERT_TRUE(file.Open(dir / "a.AVI"));
        MediaBytes bytes(file);
        const int hops = readsLeft ? 1 : MediaBytes::kReadBudget;
        for (int i = 0; i < hops; ++i) {
            const uint64_t offset = i == hops - 1 ? kWindowStart : (i % 2 == 0 ? 0 : kFileSize - 16);
            ASSERT_NE(bytes.At(offset, 8), nullptr);
        }
        RiffChunkWalk walk(bytes, kListAt, kFileSize);
        const std::optional<RiffChunk> chunk = walk.Next();
        if (readsLeft) {
            ASSERT_TRUE(chunk.has_value());
            EXPECT_TRUE(chunk->IsList("hdrl"));
            EXPECT_EQ(chunk->size, 0x104u);
        } else {
            // The type was never read: a list of some type would be made up of whatever lies past the window.
            EXPECT_FALSE(chunk.has_value());
        }
    }
}

}  // namespace
}  // namespace kalvo
