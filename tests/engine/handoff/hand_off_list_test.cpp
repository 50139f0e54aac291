#include "engine/handoff/hand_off_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "support/scripted_file_faults.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

class HandOffListTest : public ::testing::Test {
protected:
    std::string Folder() const { return m_dir.Path() + "/"; }
    std::string ListPath() const { return m_dir / "lumra_exp_kalvo.dat"; }
    std::string Pic(const std::string& name) const { return "/pics/200502/" + name; }

    // One run as the copy worker does it: read, add the copies, write back.
    bool Run(const std::vector<std::string>& copied) {
        HandOffList list(Folder(), "kalvo");
        list.ReadFromFile();
        for (const std::string& path : copied) list.AppendPath(path);
        return list.WriteToFile();
    }

    // The names in the list's folder, sorted.
    std::vector<std::string> FilesIn() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(m_dir.Path()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> Read() {
        HandOffList list(Folder(), "kalvo");
        EXPECT_EQ(list.ReadFromFile(), HandOffRead::Read);
        return {list.Paths().begin(), list.Paths().end()};
    }

    test::TempDir m_dir;
};

TEST_F(HandOffListTest, RunsAccumulateTheirPathsEarliestFirstInCrLfLines) {
    ASSERT_TRUE(Run({Pic("050214_120000.JPG"), Pic("050214_120005.JPG")}));
    EXPECT_EQ(test::ReadTextFile(ListPath()),
              "LUMRAEXPORT_001\r\n/pics/200502/050214_120000.JPG\r\n/pics/200502/050214_120005.JPG\r\n");

    ASSERT_TRUE(Run({Pic("050214_120009_01.JPG")}));
    EXPECT_EQ(Read(), (std::vector<std::string>{Pic("050214_120000.JPG"), Pic("050214_120005.JPG"),
                                                Pic("050214_120009_01.JPG")}));
    EXPECT_FALSE(PathExists(ListPath() + ".tmp"));

    ASSERT_TRUE(Run({}));  // a run that copies nothing writes back what it read
    EXPECT_EQ(Read().size(), 3u);
}

TEST_F(HandOffListTest, FileOfAnotherVersionIsNotReadAndGetsReplaced) {
    ASSERT_TRUE(test::WriteTextFile(ListPath(), "LUMRAEXPORT_002\r\n/old/a.jpg\r\n"));
    HandOffList list(Folder(), "kalvo");
    list.AppendPath("/kept.jpg");
    EXPECT_EQ(list.ReadFromFile(), HandOffRead::NoList);
    EXPECT_EQ(list.Paths().Count(), 1u);  // unchanged

    ASSERT_TRUE(Run({Pic("new.JPG")}));
    EXPECT_EQ(test::ReadTextFile(ListPath()), "LUMRAEXPORT_001\r\n/pics/200502/new.JPG\r\n");
}

TEST_F(HandOffListTest, ReadingFollowsTheTextLineRules) {
    const std::string longPath = "/" + std::string(9000, 'x');
    struct Case {
        const char* name;
        std::string content;
        HandOffRead read;
        std::vector<std::string> paths;
    } cases[] = {
        {"empty lines are dropped",
         "LUMRAEXPORT_001\r\n\r\n/a.jpg\r\n\r\n\n/b.jpg\r\n",
         HandOffRead::Read,
         {"/a.jpg", "/b.jpg"}},
        {"line feeds alone and a last line without end",
         "LUMRAEXPORT_001\n/a.jpg\n/b.jpg",
         HandOffRead::Read,
         {"/a.jpg", "/b.jpg"}},
        {"a long line comes in pieces of 8191 bytes",
         "LUMRAEXPORT_001\r\n" + longPath + "\r\n",
         HandOffRead::Read,
         {longPath.substr(0, 8191), longPath.substr(8191)}},
        {"a lone carriage return cuts the line",
         "LUMRAEXPORT_001\r\n/a.jpg\r/junk\r\n",
         HandOffRead::Read,
         {"/a.jpg"}},
        {"header without its line end", "LUMRAEXPORT_001", HandOffRead::NoList, {}},
        {"header with trailing text", "LUMRAEXPORT_0011\r\n/a.jpg\r\n", HandOffRead::NoList, {}},
        {"empty file", "", HandOffRead::NoList, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::WriteTextFile(ListPath(), c.content));
        HandOffList list(Folder(), "kalvo");
        EXPECT_EQ(list.ReadFromFile(), c.read);
        EXPECT_EQ(std::vector<std::string>(list.Paths().begin(), list.Paths().end()), c.paths);
    }
}

TEST_F(HandOffListTest, FailuresLeaveWhatWasThere) {
    HandOffList missing(Folder(), "kalvo");
    EXPECT_EQ(missing.ReadFromFile(), HandOffRead::NoList);
    EXPECT_FALSE(missing.DeleteListFile());

    HandOffList nowhere(m_dir / "no/such/folder/", "kalvo");
    nowhere.AppendPath("/a.jpg");
    EXPECT_FALSE(nowhere.WriteToFile());

    // A target that cannot be replaced (read-only, as the viewer may leave it) keeps its content, and
    // no temporary file is left beside it.
    const std::string old = "LUMRAEXPORT_001\r\n/old.jpg\r\n";
    ASSERT_TRUE(test::WriteTextFile(ListPath(), old));
    ASSERT_TRUE(SetReadOnly(ListPath()));
    HandOffList list(Folder(), "kalvo");
    list.AppendPath("/new.jpg");
    std::string reason;
    EXPECT_FALSE(list.WriteToFile(&reason));
    EXPECT_EQ(reason, "while replacing " + ListPath() + ": Permission denied");
    EXPECT_EQ(test::ReadTextFile(ListPath()), old);
    EXPECT_EQ(FilesIn(), std::vector<std::string>{"lumra_exp_kalvo.dat"});
}

// The old list stays whole until the new one has taken its place, whichever step of the write fails,
// and the failure says what was being done and why.
TEST_F(HandOffListTest, FailedWriteKeepsTheOldListAndSaysWhy) {
    const struct {
        FileOperation operation;
        int error;
        std::string reason;
    } cases[] = {
        {FileOperation::Write, ENOSPC, "while writing " + ListPath() + ": No space left on device"},
        {FileOperation::Sync, EIO, "while flushing " + ListPath() + ": Input/output error"},
        {FileOperation::Rename, EROFS,
         "while giving the file its name " + ListPath() + ": Read-only file system"},
    };
    const std::string old = "LUMRAEXPORT_001\r\n/earlier/a.jpg\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(test::WriteTextFile(ListPath(), old));
        test::ScriptedFileFaults faults;
        // Whatever name the new list is written under first, the fault meets it.
        faults.Fail(c.operation, 1, c.error);
        HandOffList list(Folder(), "kalvo");
        ASSERT_EQ(list.ReadFromFile(), HandOffRead::Read);
        list.AppendPath("/pics/new.JPG");
        std::string reason;
        EXPECT_FALSE(list.WriteToFile(&reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(test::ReadTextFile(ListPath()), old);
        EXPECT_EQ(FilesIn(), std::vector<std::string>{"lumra_exp_kalvo.dat"});
    }
}

// A list too large to be one (sparse, so it costs no disk) or a folder in its place cannot be read:
// the caller learns why and keeps it. A list of the largest size read is read.
TEST_F(HandOffListTest, ListThatCannotBeReadSaysWhyAndLeavesTheListAlone) {
    const std::string header = "LUMRAEXPORT_001\r\n/earlier/a.jpg\r\n";
    const struct {
        const char* name;
        uintmax_t size;  // the list file's size; 0 for a folder in its place
        HandOffRead read;
        std::string reason;
    } cases[] = {
        {"20 GiB", uintmax_t{20} << 30, HandOffRead::Unreadable,
         "while reading " + ListPath() + ": larger than 64 MiB"},
        {"one byte too many", HandOffList::kFileLimit + 1, HandOffRead::Unreadable,
         "while reading " + ListPath() + ": larger than 64 MiB"},
        {"a folder", 0, HandOffRead::Unreadable, "while reading " + ListPath() + ": Is a directory"},
        {"the largest read", HandOffList::kFileLimit, HandOffRead::Read, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(ListPath());
        if (c.size == 0) {
            ASSERT_TRUE(CreateFolder(ListPath()));
        } else {
            ASSERT_TRUE(test::WriteTextFile(ListPath(), header));
            std::filesystem::resize_file(ListPath(), c.size);
        }
        HandOffList list(Folder(), "kalvo");
        list.AppendPath("/kept.jpg");
        std::string reason;
        EXPECT_EQ(list.ReadFromFile(&reason), c.read);
        EXPECT_EQ(reason, c.reason);
        if (c.read == HandOffRead::Read) {
            ASSERT_GT(list.Paths().Count(), 1u);
            EXPECT_EQ(*list.Paths().begin(), "/earlier/a.jpg");
        } else {
            EXPECT_EQ(std::vector<std::string>(list.Paths().begin(), list.Paths().end()),
                      std::vector<std::string>{"/kept.jpg"});
        }
        if (c.size != 0) {
            EXPECT_EQ(std::filesystem::file_size(ListPath()), c.size);
        }
    }
}

// A folder where an earlier version put its temporary file is in nobody's way.
TEST_F(HandOffListTest, FolderUnderTheOldTemporaryNameDoesNotStopTheWrite) {
    ASSERT_TRUE(test::WriteTextFile(ListPath(), "LUMRAEXPORT_001\r\n/earlier/a.jpg\r\n"));
    ASSERT_TRUE(CreateFolder(ListPath() + ".tmp"));
    ASSERT_TRUE(Run({"/pics/new.JPG"}));
    EXPECT_EQ(Read(), (std::vector<std::string>{"/earlier/a.jpg", "/pics/new.JPG"}));
}

}  // namespace
}  // namespace kalvo
