/*
 * Checks the steps that prepare a destination: creating a folder path level by level, clearing a
 * file's read-only attribute and setting its time. ScriptedFileFaults makes chosen file operations
 * fail with a given errno and counts how often they are asked for, so the number of tries is
 * checked along with the result. The status-write tests share a file that starts read-only and
 * pass in a sleeper that records each wait instead of waiting.
 */
#include "platform/destination_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/scripted_file_faults.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ScriptedFileFaults;
using test::TempDir;
using test::WriteTextFile;

// Whole seconds only. A path that cannot be read gives 0, because st starts zeroed and the result
// of stat is not looked at.
int64_t WriteTimeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mtim.tv_sec;
}

TEST(CreateFolderPathTest, CreatesEveryMissingLevel) {
    TempDir dir;
    std::string reason;
    EXPECT_TRUE(CreateFolderPath(dir / "2005/03/15 Party/", reason));
    EXPECT_TRUE(IsFolder(dir / "2005/03/15 Party"));
    EXPECT_TRUE(CreateFolderPath(dir / "2005/04/", reason));  // beside existing levels
    EXPECT_TRUE(IsFolder(dir / "2005/04"));
    EXPECT_TRUE(CreateFolderPath(dir / "写真/", reason));
    EXPECT_TRUE(IsFolder(dir / "写真"));
}

TEST(CreateFolderPathTest, LevelsAreCreatedInOrderAndExistingPathsLeftAlone) {
    TempDir dir;
    ScriptedFileFaults faults;
    const std::string path = dir / "a/b/";
    std::string reason;
    EXPECT_TRUE(CreateFolderPath(path, reason));
    // Every level below the root is tried once, the existing ones included; they simply fail.
    const int levels = static_cast<int>(std::count(path.begin(), path.end(), '/')) - 1;
    // One slash per level plus the one for the root: "/tmp/x/a/b/" has five slashes and so four
    // levels to try.
    EXPECT_EQ(faults.AskedCount(FileOperation::CreateFolder), levels);
    EXPECT_TRUE(IsFolder(dir / "a/b"));
    EXPECT_TRUE(CreateFolderPath(path, reason));
    // The count has not moved, so a path that already exists is recognised without trying its
    // levels again.
    EXPECT_EQ(faults.AskedCount(FileOperation::CreateFolder), levels);
}

// The levels below a refused one fail only because it is missing: the refusal is the reason.
TEST(CreateFolderPathTest, FailureGivesTheReasonOfTheFirstLevelRefused) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "file", "not a folder"));
    const struct {
        const char* name;
        std::string folder;
        int error;  // injected for the level dir/a, 0 for none
        std::string reason;
    } cases[] = {
        {"read-only file system", dir / "a/b/c/", EROFS,
         "while creating the folder " + (dir / "a") + ": Read-only file system"},
        {"no permission", dir / "a/b/", EACCES,
         "while creating the folder " + (dir / "a") + ": Permission denied"},
        {"a file in the way", dir / "file/b/", 0,
         "while creating the folder " + (dir / "file") + ": Not a directory"},
        {"a file under the name itself", dir / "file/", 0,
         "while creating the folder " + (dir / "file") + ": Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so neither a scripted failure nor a count carries over to the
        // next.
        ScriptedFileFaults faults;
        // Fails the first try at dir/a only. The levels below it are not scripted and fail by
        // themselves.
        if (c.error != 0) faults.Fail(FileOperation::CreateFolder, 1, c.error, dir / "a");
        std::string reason;
        EXPECT_FALSE(CreateFolderPath(c.folder, reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_FALSE(PathExists(dir / "a"));
    }
}

// A sleeper that only records, so the status-write waits cost the tests nothing.
struct RecordingSleeper {
    // Milliseconds, one entry per wait, in the order they were asked for.
    std::vector<int> waits;
    Sleeper Get() {
        // The returned function writes through this, so the RecordingSleeper has to outlive it.
        return [this](std::chrono::milliseconds duration) { waits.push_back(static_cast<int>(duration.count())); };
    }
};

class StatusWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTextFile(m_file, "x"));
        ASSERT_TRUE(SetReadOnly(m_file));
    }
    // Declared before m_file, whose initialiser already uses the folder.
    TempDir m_dir;
    std::string m_file = m_dir / "a.JPG";
    RecordingSleeper m_sleeper;
    ScriptedFileFaults m_faults;
};

// The wait follows each failure, the last one included: two failures give two waits and success on
// the third try, while three give three waits and no fourth try.
TEST_F(StatusWriteTest, MakeWritableTriesThreeTimesWithAWaitAfterEachFailure) {
    const struct {
        int failures;
        bool writable;
        std::vector<int> waits;
    } cases[] = {
        {0, true, {}},
        {1, true, {500}},
        {2, true, {500, 500}},
        {3, false, {500, 500, 500}},
        {5, false, {500, 500, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        // Done before the failures are scripted, so that they strike MakeWritable and not this
        // preparation. The case with five failures leaves two unused and therefore stands last.
        ASSERT_TRUE(SetReadOnly(m_file));
        m_sleeper.waits.clear();
        m_faults.Fail(FileOperation::StatusWrite, c.failures, EPERM);
        std::string reason;
        EXPECT_EQ(MakeWritable(m_file, reason, m_sleeper.Get()), c.writable);
        EXPECT_EQ(!IsReadOnly(m_file), c.writable);
        EXPECT_EQ(m_sleeper.waits, c.waits);
        if (!c.writable) {
            EXPECT_EQ(reason,
                      "while clearing the read-only attribute of " + m_file + ": Operation not permitted");
        }
    }
}

TEST_F(StatusWriteTest, MakeWritableFailsAtOnceForAMissingFile) {
    // Compared with the count so far and not with 0, since SetUp has already changed the file's
    // permissions with the hook in place.
    const int asked = m_faults.AskedCount(FileOperation::StatusWrite);
    std::string reason;
    EXPECT_FALSE(MakeWritable(m_dir / "missing.JPG", reason, m_sleeper.Get()));
    EXPECT_TRUE(m_sleeper.waits.empty());
    EXPECT_EQ(m_faults.AskedCount(FileOperation::StatusWrite), asked);
    EXPECT_EQ(reason, "while clearing the read-only attribute of " + (m_dir / "missing.JPG") +
                          ": No such file or directory");
}

TEST_F(StatusWriteTest, SetFileTimesTriesThreeTimesWithAWaitAfterEachFailure) {
    const struct {
        int failures;
        bool set;
        std::vector<int> waits;
    } cases[] = {
        {0, true, {}},
        {2, true, {500, 500}},
        {3, false, {500, 500, 500}},
    };
    int64_t time = 1110925922;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        // Puts a known old time back, so that a failed case can be told from one that set the
        // time.
        ASSERT_TRUE(SetLastWriteTime(m_file, 1000000000));
        m_sleeper.waits.clear();
        m_faults.Fail(FileOperation::StatusWrite, c.failures, EPERM);
        std::string reason;
        // Each case asks for a new second, the first 1110925923, so a time left by an earlier case
        // cannot pass for this one's.
        EXPECT_EQ(SetFileTimes(m_file, ++time, reason, m_sleeper.Get()), c.set);
        EXPECT_EQ(WriteTimeOf(m_file) == time, c.set);
        EXPECT_EQ(m_sleeper.waits, c.waits);
        if (!c.set) {
            EXPECT_EQ(reason, "while setting the file time of " + m_file + ": Operation not permitted");
        }
    }
    // A read-only file still gets its time: the copy of a protected picture keeps the source's time.
    EXPECT_TRUE(IsReadOnly(m_file));
}

TEST_F(StatusWriteTest, SetFileTimesLeavesAMissingFileAlone) {
    const int asked = m_faults.AskedCount(FileOperation::StatusWrite);
    std::string reason;
    EXPECT_FALSE(SetFileTimes(m_dir / "missing.JPG", 1110925922, reason, m_sleeper.Get()));
    EXPECT_EQ(reason,
              "while setting the file time of " + (m_dir / "missing.JPG") + ": No such file or directory");
    EXPECT_TRUE(m_sleeper.waits.empty());
    // The missing file is noticed before any status write is tried, so there is nothing to wait
    // for or repeat.
    EXPECT_EQ(m_faults.AskedCount(FileOperation::StatusWrite), asked);
    EXPECT_FALSE(PathExists(m_dir / "missing.JPG"));
}

}  // namespace
}  // namespace kalvo
