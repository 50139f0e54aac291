/*
 * Runs CollectFromFolderList and CollectFromPaths over real files in a temporary folder and checks
 * which entries land in the FileList, in what order, and which searches are reported on the way.
 * The fixture's list already holds an unrelated entry, so the exact counts and paths also show
 * that a collection starts from an emptied list. The progress callback doubles as a probe: it
 * records the search patterns, and some tests raise the shared cancel flag from inside it, in the
 * middle of a collection.
 */
#include "engine/collect/file_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

// For checks that must not depend on the order in which a folder hands out its files. The sort is
// by byte value, so expected lists have to put "A.JPG.xmp" before "a.JPG".
std::vector<std::string> SortedPaths(const FileList& list) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < list.Count(); ++i) paths.push_back(list.Entry(i).SourcePath());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Keeps the list's own order, for tests where that order is part of the result.
std::vector<std::string> Paths(const FileList& list) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < list.Count(); ++i) paths.push_back(list.Entry(i).SourcePath());
    return paths;
}

class FileCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree mixes upper and lower case extensions, one type that is not on the list (c.txt)
        // and one nested folder, so filtering and recursion both show in the results.
        for (const char* path : {"in/a.JPG", "in/b.MOV", "in/c.txt", "pics/d.jpg", "pics/sub/e.JPG"})
            ASSERT_TRUE(WriteTextFile(m_dir / path, "data"));
        // The lower case and the blank before "mov" are deliberate: b.MOV is still expected, so
        // matching has to ignore both.
        m_list.SetExtensionList({"jpg", " mov"});
        m_stale.sourceName = "stale.JPG";
        // If a collection failed to clear the list, this entry would make every exact count one
        // too high.
        m_list.Append(m_stale);
    }
    // The callback holds a pointer to the fixture, so it must not be kept beyond the test.
    CollectProgress Recorder() {
        return [this](const std::string& text) { m_searches.push_back(text); };
    }

    TempDir m_dir;
    FileList m_list;
    FileEntry m_stale;
    std::atomic<bool> m_cancel{false};
    std::vector<std::string> m_searches;
};

TEST_F(FileCollectionTest, FolderListIsScannedInOrderAndMissingItemsAddNothing) {
    // The blanks and the newline around the text must not become part of the first or last folder
    // name, or these folders would not be found.
    CollectFromFolderList(m_list, 
        FolderListOf("  " + (m_dir / "pics/") + "," + (m_dir / "missing/") + "," + (m_dir / "in/") + " \n"),
        Recorder(), m_cancel);
    std::vector<std::string> paths = Paths(m_list);
    // An assertion, because the lines below index into the vector.
    ASSERT_EQ(paths.size(), 4u);
    // Every file of the first item comes before those of the later ones.
    EXPECT_EQ(paths[0].rfind(m_dir / "pics/", 0), 0u);
    EXPECT_EQ(paths[1].rfind(m_dir / "pics/", 0), 0u);
    EXPECT_EQ(SortedPaths(m_list),
              (std::vector<std::string>{m_dir / "in/a.JPG", m_dir / "in/b.MOV", m_dir / "pics/d.jpg",
                                        m_dir / "pics/sub/e.JPG"}));
    EXPECT_EQ(m_searches.front(), m_dir / "pics/*.*");
    // The missing folder is still announced before it turns out to hold nothing. Only its presence
    // is checked, not its position.
    EXPECT_NE(std::find(m_searches.begin(), m_searches.end(), m_dir / "missing/*.*"), m_searches.end());
    EXPECT_EQ(m_searches.back(), m_dir / "in/*.*");
}

TEST_F(FileCollectionTest, EmptyFolderListCollectsNothing) {
    CollectFromFolderList(m_list, FolderListOf(""), Recorder(), m_cancel);
    EXPECT_EQ(m_list.Count(), 0u);
}

TEST_F(FileCollectionTest, EmptyItemsOfAFolderListSelectNothing) {
    // A search of the root or of the current folder would walk the whole disk: the first one met
    // cancels the collection, so that a failure stays quick.
    const CollectProgress watch = [this](const std::string& text) {
        m_searches.push_back(text);
        if (text == "/*.*" || text == "*.*" || text == "./*.*") m_cancel = true;
    };
    const std::string in = m_dir / "in/";
    const std::vector<std::string> inFiles{m_dir / "in/a.JPG", m_dir / "in/b.MOV"};
    const std::vector<std::string> allFiles{m_dir / "in/a.JPG", m_dir / "in/b.MOV", m_dir / "pics/d.jpg",
                                            m_dir / "pics/sub/e.JPG"};
    const struct {
        std::string folders;
        std::vector<std::string> files;
    } cases[] = {
        {in + ",", inFiles},
        {"," + in, inFiles},
        {in + ",," + (m_dir / "pics/"), allFiles},
        {",", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folders);
        m_searches.clear();
        // Without this reset, one case that trips the watch would cancel all the cases after it.
        m_cancel = false;
        CollectFromFolderList(m_list, FolderListOf(c.folders), watch, m_cancel);
        EXPECT_FALSE(m_cancel.load());
        EXPECT_EQ(SortedPaths(m_list), c.files);
        // rfind with position 0 matches only at the start, so this is a prefix test: no search may
        // leave the temporary folder.
        for (const std::string& search : m_searches) EXPECT_EQ(search.rfind(m_dir.Path(), 0), 0u) << search;
    }
}

TEST_F(FileCollectionTest, CancelStopsAfterTheFolderInProgress) {
    // The flag goes up while "in/" is being announced: none of its files are added, and "pics/" is
    // never announced.
    CollectFromFolderList(m_list, {m_dir / "in/", m_dir / "pics/"},
                                 [this](const std::string& text) {
                                     m_searches.push_back(text);
                                     m_cancel = true;
                                 },
                                 m_cancel);
    EXPECT_EQ(m_list.Count(), 0u);
    EXPECT_EQ(m_searches, std::vector<std::string>{m_dir / "in/*.*"});
}

TEST_F(FileCollectionTest, DroppedFilesAndFoldersShareOneListInDropOrder) {
    // A fixed time lets the entry's fileTime be compared exactly further down.
    ASSERT_TRUE(SetLastWriteTime(m_dir / "in/a.JPG", 1110925922));
    StringList dropped;
    dropped.Append(m_dir / "in/a.JPG");
    dropped.Append(m_dir / "in/c.txt");  // not on the list
    dropped.Append("");
    dropped.Append(m_dir / "gone.JPG");
    dropped.Append(m_dir / "pics/");  // a folder that already ends in the separator
    dropped.Append(m_dir / "in/b.MOV");

    CollectFromPaths(m_list, dropped, Recorder(), m_cancel);

    std::vector<std::string> paths = Paths(m_list);
    // The folder's two files lie between the two dropped ones, at indexes 1 and 2 in no promised
    // order, so only 0 and 3 are checked by name.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], m_dir / "in/a.JPG");
    EXPECT_EQ(paths[3], m_dir / "in/b.MOV");
    FileEntry first = m_list.Entry(0);
    EXPECT_EQ(first.sourceFolder, m_dir / "in/");
    EXPECT_EQ(first.sourceName, "a.JPG");
    EXPECT_EQ(first.fileTime, 1110925922);
    EXPECT_EQ(first.size, 4.0);
    EXPECT_EQ(first.kind, FileKind::Jpeg);
    EXPECT_EQ(m_list.Entry(3).kind, FileKind::Mov);
    // The first report comes from the folder although a file was dropped before it, so single
    // files announce no search. The double slash shows that a separator is added even after an
    // existing one.
    EXPECT_EQ(m_searches.front(), m_dir / "pics//*.*");
}

TEST_F(FileCollectionTest, CancelStopsAfterTheDroppedItemInProgress) {
    StringList dropped;
    dropped.Append(m_dir / "in/a.JPG");
    dropped.Append(m_dir / "in/b.MOV");
    // The flag is up before the call and the first file is still collected: it takes effect after
    // an item, not before.
    m_cancel = true;
    CollectFromPaths(m_list, dropped, Recorder(), m_cancel);
    EXPECT_EQ(Paths(m_list), std::vector<std::string>{m_dir / "in/a.JPG"});
}

// A dropped file brings its companions from its folder, whatever their extension; the other files'
// companions stay, even one whose extension is on the list.
TEST_F(FileCollectionTest, ADroppedFileBringsItsCompanions) {
    // The companions of a.JPG come in both forms, with the extension replaced and with one
    // appended, the latter in another case. c.THM, d.JPG and d.XMP belong to nothing that is
    // dropped.
    for (const char* path : {"in/a.xmp", "in/A.JPG.xmp", "in/b.WAV", "in/c.THM", "in/d.JPG", "in/d.XMP"})
        ASSERT_TRUE(WriteTextFile(m_dir / path, "data"));
    m_list.SetExtensionList({"JPG", "MOV", "WAV"});
    for (const bool companions : {false, true}) {
        SCOPED_TRACE(companions);
        m_list.SetCollectsCompanions(companions);
        // a.xmp is dropped itself and is also a companion of a.JPG. Its extension is not on the
        // list, so it is absent with companions off, and with them on it must appear once, not
        // twice.
        CollectFromPaths(m_list, {m_dir / "in/a.JPG", m_dir / "in/b.MOV", m_dir / "in/a.xmp"}, Recorder(), m_cancel);
        const std::vector<std::string> alone{m_dir / "in/a.JPG", m_dir / "in/b.MOV"};
        const std::vector<std::string> along{m_dir / "in/A.JPG.xmp", m_dir / "in/a.JPG", m_dir / "in/a.xmp",
                                             m_dir / "in/b.MOV", m_dir / "in/b.WAV"};
        EXPECT_EQ(SortedPaths(m_list), companions ? along : alone);
    }
}

}  // namespace
}  // namespace kalvo
