#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

// A writer on the other end of a FIFO. A reader that opens the FIFO gets `text` and then the end of
// the file, so a read that wrongly opens it ends instead of waiting for ever; Finish lets the writer
// go when nobody opened it.
class FifoWriter {
public:
    FifoWriter(const std::string& path, std::string text) : m_path(path) {
        m_thread = std::thread([this, text = std::move(text)] {
            const int fd = open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return;
            [[maybe_unused]] ssize_t written = write(fd, text.data(), text.size());
            close(fd);
        });
    }
    ~FifoWriter() { Finish(); }

    void Finish() {
        if (!m_thread.joinable()) return;
        // A reader of our own, open until the writer is done, so that its write always has a reader.
        const int fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (fd >= 0) close(fd);
    }

private:
    std::string m_path;
    std::thread m_thread;
};

TEST(ReadFileTextTest, ReadsRegularFilesUpToTheLimit) {
    TempDir dir;
    const std::string small = "[ProgramData]\nindir=/in/\n";
    const std::string limit(kTextFileLimit, 'a');
    ASSERT_TRUE(WriteTextFile(dir / "small", small));
    ASSERT_TRUE(WriteTextFile(dir / "limit", limit));
    ASSERT_TRUE(WriteTextFile(dir / "over", limit + "the rest"));
    std::filesystem::create_symlink(dir / "small", dir / "link");
    const struct {
        const char* name;
        ReadResult result;
        const std::string& content;
    } cases[] = {
        {"small", ReadResult::Read, small},
        {"link", ReadResult::Read, small},
        {"limit", ReadResult::Read, limit},
        {"over", ReadResult::Cut, limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = "stale";
        EXPECT_EQ(ReadFileText(dir / c.name, content), c.result);
        EXPECT_EQ(content.size(), c.content.size());
        EXPECT_TRUE(content == c.content);
    }
}

TEST(ReadFileTextTest, OnlyRegularFilesAreRead) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "fifo", dir / "fifo-link");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
    const struct {
        const char* name;
        ReadResult result;
    } cases[] = {
        {"fifo", ReadResult::Unreadable}, {"fifo-link", ReadResult::Unreadable},
        {"zero", ReadResult::Unreadable}, {"folder", ReadResult::Unreadable},
        {"missing", ReadResult::Missing}, {"dangling", ReadResult::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FifoWriter writer(dir / "fifo", "[ProgramData]\nindir=/from-the-fifo/\n");
        std::string content = "stale";
        EXPECT_EQ(ReadFileText(dir / c.name, content), c.result);
        EXPECT_EQ(content, "");
        writer.Finish();
    }
}

}  // namespace
}  // namespace kalvo
