#include "platform/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_fault_hook.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

// Bytes that differ from position to position, so a chunk read twice or skipped shows.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

TEST(ReadFileBytesTest, ReadsEveryByteAroundTheSizesWhereTheReadLoopTurns) {
    constexpr size_t kMiB = 1 << 20;
    const size_t sizes[] = {0, 1, 4095, kMiB - 1, kMiB, kMiB + 1, 2 * kMiB, 3 * kMiB + 17};
    test::TempDir dir;
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string path = dir / ("f" + std::to_string(size));
        std::vector<uint8_t> written = Pattern(size);
        ASSERT_TRUE(ReplaceFileBytes(path, written.data(), written.size(), FlushMode::None));
        std::vector<uint8_t> read = {1, 2, 3};  // left over from an earlier use: must not survive
        ASSERT_TRUE(ReadFileBytes(path, read));
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == written);
    }
}

TEST(ReadFileBytesTest, ReadsAFileThatReportsNoSize) {
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes("/proc/self/status", read));
    std::string text(read.begin(), read.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
}

TEST(ReadFileBytesTest, MissingFileAndFolderFailEmpty) {
    test::TempDir dir;
    std::vector<uint8_t> read = {1};
    EXPECT_FALSE(ReadFileBytes(dir / "missing", read));
    EXPECT_TRUE(read.empty());
    read = {1};
    EXPECT_FALSE(ReadFileBytes(dir.Path(), read));
    EXPECT_TRUE(read.empty());
}

// Notes the permissions of the temporary files in a folder whenever bytes are about to be written.
class PermissionsWhileWriting : public FileFaultHook {
public:
    explicit PermissionsWhileWriting(std::string folder) : m_folder(std::move(folder)) { SetFileFaultHook(this); }
    ~PermissionsWhileWriting() override { SetFileFaultHook(nullptr); }

    int FaultFor(FileOperation operation, const std::string&) override {
        if (operation != FileOperation::Write) return 0;
        for (const auto& item : std::filesystem::directory_iterator(m_folder)) {
            if (item.path().extension() == ".tmp")
                seen.push_back(static_cast<mode_t>(item.status().permissions()));
        }
        return 0;
    }

    std::vector<mode_t> seen;

private:
    std::string m_folder;
};

// A picture turned in place keeps its permissions; a private one is never readable by others, not
// even while its new bytes are being written.
TEST(ReplaceFileBytesTest, PrivateFileStaysPrivateWhileReplaced) {
    test::TempDir dir;
    const std::string path = dir / "private.JPG";
    ASSERT_TRUE(test::WriteTextFile(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    const std::vector<uint8_t> bytes = Pattern(1000);
    {
        PermissionsWhileWriting watch(dir.Path());
        ASSERT_TRUE(ReplaceFileBytes(path, bytes.data(), bytes.size(), FlushMode::None));
        EXPECT_EQ(watch.seen, std::vector<mode_t>{0600});
    }
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace kalvo
