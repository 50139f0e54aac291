/*
 * Checks the basic file operations on real files in a temporary folder: status, identity,
 * read-only state, deleting, times, folders, renaming and copying. Most tests act on a path and
 * then look at the disk again, since a failed operation must also leave the right files behind.
 * ScriptedFileFaults stands in for errors that are hard to cause for real, such as a full disk,
 * and counts the operations asked for. The copy tests share a fixture with one picture on a card
 * and an empty output folder.
 */
#include "platform/files.h"
#include "platform/pending_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/scripted_file_faults.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::ScriptedFileFaults;
using test::TempDir;
using test::WriteTextFile;

// Names in `folder` other than `keep`: what a failed copy might have left behind.
std::vector<std::string> OtherNames(const std::string& folder, const std::string& keep = {}) {
    std::vector<std::string> names;
    // Looks at the folder's own entries only, not below them.
    for (const auto& item : fs::directory_iterator(folder)) {
        std::string name = item.path().filename().string();
        // With the default empty `keep` no name is left out, as no entry has an empty name.
        if (name != keep) names.push_back(name);
    }
    return names;
}

// Whole seconds, and 0 for a path that cannot be read, since st starts zeroed.
int64_t WriteTimeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mtim.tv_sec;
}

TEST(FileStatusTest, ReportsFileFolderAndMissingPath) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "12345"));
    ASSERT_TRUE(SetLastWriteTime(dir / "a.jpg", 1110925922));

    FileStatus status;
    ASSERT_TRUE(GetFileStatus(dir / "a.jpg", status));
    EXPECT_EQ(status.type, PathType::File);
    EXPECT_EQ(status.size, 5u);
    EXPECT_EQ(status.writeTime, 1110925922);
    EXPECT_FALSE(status.readOnly);

    // The slash at the end is accepted for a folder; after a file's name the same slash makes the
    // path unreadable, as checked below.
    ASSERT_TRUE(GetFileStatus(dir.Path() + "/", status));
    EXPECT_EQ(status.type, PathType::Folder);
    EXPECT_TRUE(IsFolder(dir.Path()));
    EXPECT_FALSE(IsFolder(dir / "a.jpg"));

    EXPECT_FALSE(GetFileStatus(dir / "missing.jpg", status));
    // status still held Folder from the call before, so a failed call has to reset the type and
    // not just return false.
    EXPECT_EQ(status.type, PathType::None);
    EXPECT_FALSE(PathExists(dir / "missing.jpg"));
    EXPECT_FALSE(PathExists(""));
    // A file is not a folder, so a path through it cannot be read.
    EXPECT_FALSE(PathExists(dir / "a.jpg/"));

    uint64_t size = 0;
    EXPECT_TRUE(GetFileSize(dir / "a.jpg", size));
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(GetFileSize(dir / "missing.jpg", size));
}

TEST(FileIdentityTest, TellsSpellingsOfOneFileFromEqualFiles) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "in/a.jpg", "same"));
    ASSERT_TRUE(WriteTextFile(dir / "in/b.jpg", "same"));
    // A second name for the same file: no comparison of the paths could tell, only the identity of
    // the file itself.
    ASSERT_EQ(link((dir / "in/a.jpg").c_str(), (dir / "hard.jpg").c_str()), 0);
    // A link to the folder, so that alias/a.jpg reaches in/a.jpg although neither name is a link
    // itself.
    ASSERT_EQ(symlink((dir / "in").c_str(), (dir / "alias").c_str()), 0);

    EXPECT_TRUE(SameFile(dir / "in/a.jpg", dir / "in/../in/./a.jpg"));
    EXPECT_TRUE(SameFile(dir / "in/a.jpg", dir / "alias/a.jpg"));
    EXPECT_TRUE(SameFile(dir / "in/a.jpg", dir / "hard.jpg"));
    // Equal content does not make two files one.
    EXPECT_FALSE(SameFile(dir / "in/a.jpg", dir / "in/b.jpg"));
    // A file that does not exist is not the same as anything, even under the very same spelling.
    EXPECT_FALSE(SameFile(dir / "in/missing.jpg", dir / "in/missing.jpg"));
    // Where names keep their case, two spellings are two files; the FUSE drive tests cover the others.
    ASSERT_TRUE(WriteTextFile(dir / "in/A.JPG", "same"));
    EXPECT_FALSE(SameFile(dir / "in/a.jpg", dir / "in/A.JPG"));
    EXPECT_FALSE(SameFile(dir / "in/a.jpg", dir / "alias/A.JPG"));
}

TEST(ReadOnlyTest, SetQueryAndClearTheOwnerWriteBit) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "x"));
    EXPECT_FALSE(IsReadOnly(dir / "a.jpg"));
    ASSERT_TRUE(SetReadOnly(dir / "a.jpg"));
    EXPECT_TRUE(IsReadOnly(dir / "a.jpg"));
    struct stat st {};
    ASSERT_EQ(stat((dir / "a.jpg").c_str(), &st), 0);
    // Write permission is gone for group and others as well, not just for the owner, whose bit is
    // the one the test is named after.
    EXPECT_EQ(st.st_mode & 0222, 0u);

    ASSERT_TRUE(ClearReadOnly(dir / "a.jpg"));
    EXPECT_FALSE(IsReadOnly(dir / "a.jpg"));
    EXPECT_TRUE(ClearReadOnly(dir / "a.jpg"));  // already writable
    EXPECT_FALSE(ClearReadOnly(dir / "missing.jpg"));
    // A missing file does not count as read-only, so false here does not tell that the file
    // exists.
    EXPECT_FALSE(IsReadOnly(dir / "missing.jpg"));
}

TEST(DeleteFileTest, DeletesWritableFilesOnly) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "x"));
    ASSERT_TRUE(WriteTextFile(dir / "protected.jpg", "x"));
    ASSERT_TRUE(SetReadOnly(dir / "protected.jpg"));
    fs::create_directory(dir / "folder");

    EXPECT_TRUE(DeleteFile(dir / "a.jpg"));
    EXPECT_FALSE(PathExists(dir / "a.jpg"));
    // As on Windows, whoever runs the program (root included): a protected picture stays.
    EXPECT_FALSE(DeleteFile(dir / "protected.jpg"));
    EXPECT_TRUE(PathExists(dir / "protected.jpg"));
    // A folder is refused even when it is empty.
    EXPECT_FALSE(DeleteFile(dir / "folder"));
    EXPECT_TRUE(IsFolder(dir / "folder"));
    EXPECT_FALSE(DeleteFile(dir / "missing.jpg"));
}

TEST(DeleteFileTest, InjectedFailureKeepsTheFile) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "x"));
    ScriptedFileFaults faults;
    // One failure only: the first Delete uses it up, and the second goes through to the real file.
    faults.Fail(FileOperation::Delete, 1, EBUSY);
    EXPECT_FALSE(DeleteFile(dir / "a.jpg"));
    EXPECT_TRUE(PathExists(dir / "a.jpg"));
    EXPECT_TRUE(DeleteFile(dir / "a.jpg"));
}

TEST(SetLastWriteTimeTest, SetsWriteTimeAndKeepsAccessTime) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "x"));
    // The first entry is the access time, the second the write time. Both start at the same value,
    // so a change to the wrong one shows.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "a.jpg").c_str(), times, 0), 0);

    ASSERT_TRUE(SetLastWriteTime(dir / "a.jpg", 1110925922));
    struct stat st {};
    ASSERT_EQ(stat((dir / "a.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1110925922);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    EXPECT_FALSE(SetLastWriteTime(dir / "missing.jpg", 1110925922));
}

TEST(CreateFolderTest, CreatesOneLevel) {
    TempDir dir;
    EXPECT_TRUE(CreateFolder(dir / "a"));
    EXPECT_TRUE(IsFolder(dir / "a"));
    // A folder that is already there counts as a failure here, unlike in CreateFolderPath, which
    // accepts it.
    EXPECT_FALSE(CreateFolder(dir / "a"));
    // The parent x is missing and is not created along the way.
    EXPECT_FALSE(CreateFolder(dir / "x/y"));
    EXPECT_FALSE(IsFolder(dir / "x"));
    EXPECT_TRUE(CreateFolder(dir / "b/"));
}

TEST(RenameFileTest, NoReplaceKeepsBothFilesWhenTheNameIsTaken) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a", "new"));
    ASSERT_TRUE(WriteTextFile(dir / "b", "old"));
    // Both contents are checked afterwards: a refused rename must neither lose the new file nor
    // touch the old one.
    EXPECT_FALSE(RenameFile(dir / "a", dir / "b", RenameMode::NoReplace));
    EXPECT_EQ(ReadTextFile(dir / "a"), "new");
    EXPECT_EQ(ReadTextFile(dir / "b"), "old");

    EXPECT_TRUE(RenameFile(dir / "a", dir / "b", RenameMode::Replace));
    EXPECT_FALSE(PathExists(dir / "a"));
    EXPECT_EQ(ReadTextFile(dir / "b"), "new");

    // With the name free, NoReplace works like any other rename.
    EXPECT_TRUE(RenameFile(dir / "b", dir / "c", RenameMode::NoReplace));
    EXPECT_EQ(ReadTextFile(dir / "c"), "new");
    EXPECT_FALSE(RenameFile(dir / "missing", dir / "d", RenameMode::Replace));
}

// Provides a source with a fixed write time and a target path in an existing folder. The target
// itself is not created, so a test that needs an older file there writes it first.
class CopyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTextFile(m_dir / "card/IMG_0001.JPG", "picture bytes"));
        ASSERT_TRUE(SetLastWriteTime(m_dir / "card/IMG_0001.JPG", 1110925922));
        fs::create_directory(m_dir / "out");
    }
    std::string Source() const { return m_dir / "card/IMG_0001.JPG"; }
    std::string Target() const { return m_dir / "out/050315_221202.JPG"; }

    TempDir m_dir;
};

TEST_F(CopyFileTest, CopiesBytesAndWriteTimeAndLeavesNothingElse) {
    std::string error;
    ASSERT_TRUE(CopyFile(Source(), Target(), FlushMode::Sync, &error)) << error;
    EXPECT_EQ(ReadTextFile(Target()), "picture bytes");
    EXPECT_EQ(WriteTimeOf(Target()), 1110925922);
    EXPECT_FALSE(IsReadOnly(Target()));
    EXPECT_EQ(ReadTextFile(Source()), "picture bytes");
    // No temporary file may stay beside the finished copy.
    EXPECT_TRUE(OtherNames(m_dir / "out", "050315_221202.JPG").empty());
}

TEST_F(CopyFileTest, CopiesFilesLargerThanOneBlock) {
    // More than 3 MiB with 17 bytes over, so the copy takes several blocks and ends on a partial
    // one.
    std::string content(3 * 1024 * 1024 + 17, '\0');
    // i * 31 repeats every 256 bytes, and i / 4096 shifts it by one per 4096: offset 0 holds 0 and
    // offset 4096 holds 1, so blocks that are swapped or repeated do not match.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 + i / 4096);
    ASSERT_TRUE(WriteTextFile(Source(), content));
    ASSERT_TRUE(CopyFile(Source(), Target(), FlushMode::None));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of content.
    EXPECT_TRUE(ReadTextFile(Target()) == content);
}

// Files whose size the system reports as 0 although they hold bytes, and files on another file
// system, are the ones the kernel's own copy refuses or copies as empty.
TEST_F(CopyFileTest, CopiesAFileThatReportsNoSize) {
    const std::string pseudo = "/proc/version";
    if (!PathExists(pseudo)) GTEST_SKIP() << "no " << pseudo;
    std::string error;
    ASSERT_TRUE(CopyFile(pseudo, Target(), FlushMode::None, &error)) << error;
    const std::string copied = ReadTextFile(Target());
    // Checked separately, because a copy that trusted the reported size of 0 would come out empty.
    EXPECT_FALSE(copied.empty());
    EXPECT_EQ(copied, ReadTextFile(pseudo));
}

TEST_F(CopyFileTest, ReplacesAWritableTarget) {
    // 24 bytes against the 13 of the new content, so anything left of the old file would show at
    // the end.
    ASSERT_TRUE(WriteTextFile(Target(), "an older and longer file"));
    ASSERT_TRUE(CopyFile(Source(), Target(), FlushMode::None));
    EXPECT_EQ(ReadTextFile(Target()), "picture bytes");
}

// The copy takes over the protection, yet its bytes still have to get in, so the attribute cannot
// stand in the way of writing them.
TEST_F(CopyFileTest, ReadOnlySourceGivesReadOnlyCopy) {
    ASSERT_TRUE(SetReadOnly(Source()));
    ASSERT_TRUE(CopyFile(Source(), Target(), FlushMode::None));
    EXPECT_TRUE(IsReadOnly(Target()));
    EXPECT_EQ(ReadTextFile(Target()), "picture bytes");
}

TEST_F(CopyFileTest, RefusesTargetsItMustNotReplace) {
    ASSERT_TRUE(WriteTextFile(Target(), "protected"));
    ASSERT_TRUE(SetReadOnly(Target()));
    std::string error;
    EXPECT_FALSE(CopyFile(Source(), Target(), FlushMode::None, &error));
    // The message has to name the target, as that is the file standing in the way.
    EXPECT_NE(error.find(Target()), std::string::npos) << error;
    EXPECT_EQ(ReadTextFile(Target()), "protected");

    fs::create_directory(m_dir / "out/folder.JPG");
    EXPECT_FALSE(CopyFile(Source(), m_dir / "out/folder.JPG", FlushMode::None));
    EXPECT_TRUE(IsFolder(m_dir / "out/folder.JPG"));
}

TEST_F(CopyFileTest, NeverCopiesAFileOntoItself) {
    // The second spelling leads to the same file by a detour through "..", so comparing the two
    // strings would miss it. Writing to such a target could destroy the only original.
    for (const std::string& spelling : {Source(), m_dir / "card/../card/IMG_0001.JPG"}) {
        SCOPED_TRACE(spelling);
        EXPECT_FALSE(CopyFile(Source(), spelling, FlushMode::None));
        EXPECT_EQ(ReadTextFile(Source()), "picture bytes");
    }
}

TEST_F(CopyFileTest, MissingSourceOrFolderFailsWithoutTouchingTheTarget) {
    ASSERT_TRUE(WriteTextFile(Target(), "kept"));
    std::string error;
    EXPECT_FALSE(CopyFile(m_dir / "card/missing.JPG", Target(), FlushMode::None, &error));
    EXPECT_NE(error.find("missing.JPG"), std::string::npos) << error;
    EXPECT_EQ(ReadTextFile(Target()), "kept");
    EXPECT_FALSE(CopyFile(Source(), m_dir / "nowhere/a.JPG", FlushMode::None));
}

// A copy that fails at any step leaves the file it was to replace as it was (or no file at all),
// and no temporary file.
TEST_F(CopyFileTest, FailedCopyKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // One case for each step that can fail: reading, writing, flushing and the final rename. The
    // Sync case needs FlushMode::Sync, as the flush is not asked for otherwise.
    struct Case {
        FileOperation operation;
        int error;
        FlushMode flush;
    } cases[] = {
        {FileOperation::Read, EIO, FlushMode::None},
        {FileOperation::Write, ENOSPC, FlushMode::None},
        {FileOperation::Sync, EIO, FlushMode::Sync},
        {FileOperation::Rename, EIO, FlushMode::None},
    };
    for (bool targetExists : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "operation " << static_cast<int>(c.operation)
                                            << ", target exists " << targetExists);
            // Clears what the case before left, so each one starts from the state targetExists
            // names. Removing a file that is not there is no error.
            fs::remove(Target());
            if (targetExists) {
                ASSERT_TRUE(WriteTextFile(Target(), "earlier import"));
            }
            // Installed after the old target is written, so the scripted failure meets the copy
            // and not the preparation.
            ScriptedFileFaults faults;
            faults.Fail(c.operation, 1, c.error);
            std::string error;
            EXPECT_FALSE(CopyFile(Source(), Target(), c.flush, &error));
            EXPECT_FALSE(error.empty());
            if (targetExists) {
                EXPECT_EQ(ReadTextFile(Target()), "earlier import");
            } else {
                EXPECT_FALSE(PathExists(Target()));
            }
            EXPECT_TRUE(OtherNames(m_dir / "out", "050315_221202.JPG").empty());
            // The source must come through as well, whichever step failed.
            EXPECT_EQ(ReadTextFile(Source()), "picture bytes");
        }
    }
}

TEST_F(CopyFileTest, FlushIsAskedOnlyWhenRequested) {
    ScriptedFileFaults faults;
    ASSERT_TRUE(CopyFile(Source(), Target(), FlushMode::None));
    EXPECT_EQ(faults.AskedCount(FileOperation::Sync), 0);
    ASSERT_TRUE(CopyFile(Source(), Target(), FlushMode::Sync));
    // The count runs over both copies, so this single flush belongs to the second.
    EXPECT_EQ(faults.AskedCount(FileOperation::Sync), 1);
}

}  // namespace
}  // namespace kalvo
