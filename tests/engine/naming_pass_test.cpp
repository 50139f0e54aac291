/*
 * Fills a FileList with generated pictures or bare entries, runs RunNamingPass over it and checks
 * the names, folders and order it leaves behind. AddPicture writes a file and lists it, Add only
 * lists it, and Run starts the pass with a hook that records each progress call. The same hook can
 * raise the cancel flag that the pass watches, which lets a test stop the work at a chosen entry.
 * Times are compared in Japanese time, so SetUp must have set the zone before an entry is named.
 */
#include "engine/naming_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "engine/jst_time.h"
#include "mkcard/mkcard.h"
#include "platform/system_info.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::Jst;

using mkcard::Tag;

struct ProgressCall {
    std::string text;
    int index;
    int count;
};

class NamingPassTest : public ::testing::Test {
protected:
    // POSIX zone strings count westward, so "JST-9" is nine hours ahead of UTC. tzset makes the C
    // library take up the new value. The folder ends in a slash because file names are appended to
    // it directly.
    void SetUp() override {
        setenv("TZ", "JST-9", 1);
        tzset();
        m_folder = m_dir.Path() + "/DCIM/100TEST/";
    }

    // Writes a picture and lists it as collection would.
    void AddPicture(const std::string& name, const mkcard::ExifSpec& exif, int64_t fileTime) {
        mkcard::PictureSpec recipe;
        recipe.exif = exif;
        ASSERT_TRUE(mkcard::WriteJpeg(m_folder + name, recipe, fileTime));
        Add(name, FileKind::Jpeg, fileTime);
    }

    // Lists an entry without touching the disk, which is enough where the picture's content plays
    // no part.
    void Add(const std::string& name, FileKind kind, int64_t fileTime) {
        FileEntry entry;
        entry.sourceFolder = m_folder;
        entry.sourceName = name;
        entry.fileTime = fileTime;
        entry.kind = kind;
        m_list.Append(entry);
    }

    // The orientation is 6 so that a result of 0 shows that the EXIF block was not used.
    static mkcard::ExifSpec Exif(const char* original, const char* make, const char* model) {
        mkcard::ExifSpec exif;
        exif.dateTimeOriginal = Tag(original);
        exif.make = Tag(make);
        exif.model = Tag(model);
        exif.orientation = 6;
        return exif;
    }

    bool Run(const NamePatterns& patterns) {
        return RunNamingPass(
            m_list, patterns,
            [this](const std::string& text, int index, int count) {
                m_calls.push_back({text, index, count});
                // The hook runs before the entry with this index is named, so cancelling at 1
                // leaves entry 0 finished and entry 1 untouched.
                if (index == m_cancelAt) m_cancel = true;
            },
            2, 5, CurrentTime(), m_cancel);
    }

    test::TempDir m_dir;
    std::string m_folder;
    FileList m_list;
    std::atomic<bool> m_cancel{false};
    // Indexes start at 0, so -1 matches none and the pass runs to its end.
    int m_cancelAt = -1;
    std::vector<ProgressCall> m_calls;
};

TEST_F(NamingPassTest, NamesEveryFileAndOrdersByShootingTime) {
    const int64_t old = Jst(2001, 1, 1, 0, 0, 0);
    AddPicture("B.JPG", Exif("2005:02:14 11:59:58", "NIKON CORPORATION", "E-300/Pro"),
               Jst(2010, 1, 1, 0, 0, 0));
    mkcard::ExifSpec plain;
    plain.layout = mkcard::ExifLayout::None;
    AddPicture("PLAIN.JPG", plain, Jst(2003, 4, 5, 6, 7, 8));
    mkcard::ExifSpec noDate = Exif("x", "Canon", "S50");
    // Without a date the whole block is set aside: the expected row has neither Canon nor S50, and
    // orientation 0 instead of 6.
    noDate.dateTimeOriginal.reset();
    AddPicture("NODATE.JPG", noDate, Jst(2004, 1, 1, 0, 0, 0));
    // Picture bytes under a movie's name: movies are never opened, so the file time decides.
    AddPicture("CLIP.MOV", Exif("1999:09:09 09:09:09", "NIKON", "D1"), old);
    // AddPicture lists everything as Jpeg, so the kind of the fourth entry is changed afterwards.
    m_list.SetEntry(3, [&] {
        FileEntry e = m_list.Entry(3);
        e.kind = FileKind::Mov;
        return e;
    }());

    ASSERT_TRUE(Run({"%y%m%d_%H%M%S", "%o", "/out/%k/%l/", "/thumb/%Y/"}));

    // Rows run from the oldest shooting time to the newest. B.JPG was added first but comes last,
    // because its EXIF date of 2005 counts and its file time of 2010 does not.
    const struct {
        const char* source;
        int64_t time;
        int orientation;
        const char* maker;
        const char* model;
        const char* newName;
        const char* destFolder;
    } expected[] = {
        {"CLIP.MOV", old, 0, "_Maker", "_Model", "010101_000000.MOV", "/out/_Maker/_Model/"},
        {"PLAIN.JPG", Jst(2003, 4, 5, 6, 7, 8), 0, "_Maker", "_Model", "030405_060708.JPG",
         "/out/_Maker/_Model/"},
        {"NODATE.JPG", Jst(2004, 1, 1, 0, 0, 0), 0, "_Maker", "_Model", "040101_000000.JPG",
         "/out/_Maker/_Model/"},
        {"B.JPG", Jst(2005, 2, 14, 11, 59, 58), 6, "NIKON", "E-300Pro", "050214_115958.JPG",
         "/out/NIKON/E-300Pro/"},
    };
    ASSERT_EQ(m_list.Count(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].source);
        const FileEntry e = m_list.Entry(i);
        EXPECT_EQ(e.sourceName, expected[i].source);
        EXPECT_EQ(e.shootingTime, expected[i].time);
        EXPECT_EQ(e.orientation, expected[i].orientation);
        EXPECT_EQ(e.maker, expected[i].maker);
        EXPECT_EQ(e.model, expected[i].model);
        EXPECT_EQ(e.newFileName, expected[i].newName);
        EXPECT_EQ(e.destFolder, expected[i].destFolder);
        // The thumbnail of a movie is a JPEG too: CLIP.MOV gives CLIP.JPG.
        EXPECT_EQ(e.thumbFileName, e.sourceName.substr(0, e.sourceName.find('.')) + ".JPG");
    }
}

// Control characters and slashes are dropped before the text becomes a folder name, and what is
// then empty or only dots is replaced by the default. "\x01/" leaves nothing and gives _Model,
// while "a\tb/../c" becomes "ab..c", where the dots no longer stand alone between slashes. The
// dates ascend, so sorting keeps the entries at indexes 0 to 2.
TEST_F(NamingPassTest, MakerAndModelThatWouldLeaveTheFolderFallBack) {
    AddPicture("A.JPG", Exif("2005:01:01 00:00:00", "..", "\x01/"), 0);
    AddPicture("B.JPG", Exif("2005:01:02 00:00:00", " . ", "a\tb/../c"), 0);
    AddPicture("C.JPG", Exif("2005:01:03 00:00:00", "", "  "), 0);
    ASSERT_TRUE(Run({"%o", "%o", "/out/%k/%l/", "/t/"}));
    EXPECT_EQ(m_list.Entry(0).destFolder, "/out/_Maker/_Model/");
    EXPECT_EQ(m_list.Entry(1).destFolder, "/out/_Maker/ab..c/");
    EXPECT_EQ(m_list.Entry(2).destFolder, "/out/_Maker/_Model/");
}

TEST_F(NamingPassTest, ReportsProgressBeforeEachFile) {
    for (const char* name : {"1.JPG", "2.JPG", "3.JPG"}) Add(name, FileKind::Other, 100);
    ASSERT_TRUE(Run({"%o", "%o", "/o/", "/t/"}));
    ASSERT_EQ(m_calls.size(), 3u);
    // The count is of files already finished, so the first line says 0. The percentage is rounded,
    // not cut off: 2 of 3 is 66.7 and shows as 67.
    EXPECT_EQ(m_calls[0].text, "0/3 (0%) " + m_folder + "1.JPG");
    EXPECT_EQ(m_calls[1].text, "1/3 (33%) " + m_folder + "2.JPG");
    EXPECT_EQ(m_calls[2].text, "2/3 (67%) " + m_folder + "3.JPG");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_calls[i].index, i);
        EXPECT_EQ(m_calls[i].count, 3);
    }
}

TEST_F(NamingPassTest, CancelLeavesLaterEntriesUnnamedAndTheListUnsorted) {
    Add("LATE.JPG", FileKind::Other, 300);
    Add("MIDDLE.JPG", FileKind::Other, 200);
    Add("EARLY.JPG", FileKind::Other, 100);
    m_cancelAt = 1;
    EXPECT_FALSE(Run({"%o", "%o", "/o/", "/t/"}));
    // The second call raised the flag, and the third entry is not even announced.
    EXPECT_EQ(m_calls.size(), 2u);
    // Entries were added newest first, so a sorted list would begin with EARLY.JPG.
    EXPECT_EQ(m_list.Entry(0).sourceName, "LATE.JPG");
    EXPECT_EQ(m_list.Entry(0).newFileName, "LATE.JPG");
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_list.Entry(i).newFileName, "");
        EXPECT_EQ(m_list.Entry(i).destFolder, "");
    }
    EXPECT_EQ(m_list.Entry(2).sourceName, "EARLY.JPG");
}

TEST_F(NamingPassTest, EmptyListCallsNoHook) {
    EXPECT_TRUE(Run({"%o", "%o", "/o/", "/t/"}));
    EXPECT_TRUE(m_calls.empty());
}

}  // namespace
}  // namespace kalvo
