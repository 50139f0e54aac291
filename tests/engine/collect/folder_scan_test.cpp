/*
 * Builds small folder trees in a temporary directory, scans them with ScanFolder and checks which
 * files reach the list, in what order and with what data. The fixture's Scan hands over its own
 * file list, cancel flag and a callback that records each search text, so a test reads the outcome
 * from those members after the call. Expected orders are taken from DirectoryListing on the same
 * folder, because the file system promises no sorted order.
 */
#include "engine/collect/folder_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

std::vector<std::string> Paths(const FileList& list) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < list.Count(); ++i) paths.push_back(list.Entry(i).SourcePath());
    return paths;
}

// The names of `folder` in the order the file system lists them, without "." and "..".
std::vector<std::string> ListedNames(const std::string& folder) {
    // A folder that cannot be opened gives an empty result and no failure, so callers pin the
    // number of files separately.
    std::vector<std::string> names;
    DirectoryListing listing;
    DirectoryEntry entry;
    if (!listing.Open(folder)) return names;
    while (listing.Next(entry)) {
        if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    }
    return names;
}

class ScanFolderTest : public ::testing::Test {
protected:
    // The recorded searches add up over the calls of one test. The default extensions leave out
    // THM, which the first test relies on.
    bool Scan(const std::string& folder, const StringList& extensions = {"JPG", "AVI"}) {
        return ScanFolder(
            folder, m_list, [this](const std::string& text) { m_searches.push_back(text); }, extensions,
            m_cancel);
    }
    // Ends in a slash, so file names can be appended to it directly.
    std::string Card() const { return m_dir / "card/"; }

    TempDir m_dir;
    FileList m_list;
    // Can be set before a scan or from the callback while the scan is running.
    std::atomic<bool> m_cancel{false};
    std::vector<std::string> m_searches;
};

TEST_F(ScanFolderTest, TakesMatchingFilesWithTheirListingData) {
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/100CANON/IMG_0001.JPG", "jpeg!"));
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/100CANON/MVI_0002.AVI", "movie"));
    // Shares its stem with a picture that is taken, so only the extension can keep it out. The
    // next file has no extension at all.
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/100CANON/IMG_0001.THM", "thumb"));
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/100CANON/photo", "no extension"));
    // This is 22:32:02 UTC on 15 March 2005. A shift to Tokyo time would change it by 9 * 3600 =
    // 32400 seconds and show in the comparison below.
    ASSERT_TRUE(SetLastWriteTime(m_dir / "card/DCIM/100CANON/IMG_0001.JPG", 1110925922));
    // The file time is the system's UTC time, never shifted by the local zone.
    setenv("TZ", "Asia/Tokyo", 1);
    // Makes the C library apply the TZ just set, as localtime_r need not reread it.
    tzset();

    EXPECT_TRUE(Scan(Card() + "DCIM/"));

    const std::string folder = Card() + "DCIM/100CANON/";
    std::vector<std::string> expected;
    for (const std::string& name : ListedNames(folder)) {
        if (name == "IMG_0001.JPG" || name == "MVI_0002.AVI") expected.push_back(folder + name);
    }
    EXPECT_EQ(Paths(m_list), expected);
    // Stops two equally empty lists from passing as equal, and guards the loop that follows.
    ASSERT_EQ(m_list.Count(), 2u);
    for (size_t i = 0; i < m_list.Count(); ++i) {
        FileEntry entry = m_list.Entry(i);
        EXPECT_EQ(entry.sourceFolder, folder);
        // "jpeg!" and "movie" are both five bytes long, so one expectation serves both files.
        EXPECT_EQ(entry.size, 5.0);
        // A scan fills in only what the listing tells; names, destinations and camera data stay
        // empty.
        EXPECT_TRUE(entry.newFileName.empty() && entry.destFolder.empty() && entry.thumbFolder.empty());
        EXPECT_TRUE(entry.thumbFileName.empty() && entry.maker.empty() && entry.model.empty());
        if (entry.sourceName == "IMG_0001.JPG") {
            EXPECT_EQ(entry.kind, FileKind::Jpeg);
            EXPECT_EQ(entry.fileTime, 1110925922);
        } else {
            EXPECT_EQ(entry.kind, FileKind::Avi);
        }
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(ScanFolderTest, WalksDepthFirstInListingOrder) {
    for (const char* path : {"card/a.JPG", "card/b.JPG", "card/one/c.JPG", "card/one/d.JPG",
                             "card/one/deep/e.JPG", "card/two/f.JPG", "card/g.JPG"})
        ASSERT_TRUE(WriteTextFile(m_dir / path, "x"));

    EXPECT_TRUE(Scan(Card()));

    // Each subfolder's files come where the subfolder is listed, before the listing goes on.
    std::vector<std::string> expected;
    std::vector<std::string> searches;
    // The lambda receives itself as an argument because it cannot name itself while its type is
    // still being deduced. It records a folder's search on entry, so card/ comes before card/one/,
    // and that before card/one/deep/.
    auto walk = [&](auto& self, const std::string& folder) -> void {
        searches.push_back(folder + "*.*");
        for (const std::string& name : ListedNames(folder)) {
            if (IsFolder(folder + name)) {
                self(self, folder + name + "/");
            } else {
                expected.push_back(folder + name);
            }
        }
    };
    walk(walk, Card());
    EXPECT_EQ(Paths(m_list), expected);
    EXPECT_EQ(m_searches, searches);
    // The seven files written above. Without the fixed number, a file missed by both the walk and
    // the scan would go unnoticed.
    EXPECT_EQ(m_list.Count(), 7u);
}

// Only a folder named exactly PREVIEW is left out, at whatever depth. Preview in mixed case and
// the file PREVIEW.JPG are kept.
TEST_F(ScanFolderTest, SkipsPreviewFoldersAndLinkedFolders) {
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/PREVIEW/p.JPG", "x"));
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/100/PREVIEW/q.JPG", "x"));
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/Preview/kept.JPG", "x"));
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/100/PREVIEW.JPG", "x"));
    ASSERT_TRUE(WriteTextFile(m_dir / "elsewhere/outside.JPG", "x"));
    // A link back to the card's root would loop; a link out would import foreign files.
    ASSERT_EQ(symlink(Card().c_str(), (m_dir / "card/DCIM/100/loop").c_str()), 0);
    ASSERT_EQ(symlink((m_dir / "elsewhere").c_str(), (m_dir / "card/DCIM/away").c_str()), 0);

    EXPECT_TRUE(Scan(Card(), {"JPG"}));

    std::vector<std::string> paths = Paths(m_list);
    // Sorted because only the set of files matters here, not the listing order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{Card() + "DCIM/100/PREVIEW.JPG", Card() + "DCIM/Preview/kept.JPG"}));
    // A skipped folder must not even be searched, which the file list alone could not show.
    for (const std::string& search : m_searches)
        EXPECT_EQ(search.find("PREVIEW/"), std::string::npos) << search;
}

// A link to a file names a file that is not on the card (any file of the user's); pipes and
// devices hold no picture. Only regular files are taken.
TEST_F(ScanFolderTest, TakesRegularFilesOnly) {
    ASSERT_TRUE(WriteTextFile(m_dir / "card/DCIM/IMG_0001.JPG", "jpeg!"));
    ASSERT_TRUE(WriteTextFile(m_dir / "home/private", "secret"));
    ASSERT_EQ(symlink((m_dir / "home/private").c_str(), (m_dir / "card/DCIM/IMG_0002.JPG").c_str()), 0);
    // Even a link to a picture on the card is refused; following it would list IMG_0001.JPG twice.
    ASSERT_EQ(symlink("IMG_0001.JPG", (m_dir / "card/DCIM/IMG_0003.JPG").c_str()), 0);
    // Opening a pipe for reading normally blocks until a writer appears, so taking it could hang a
    // later step.
    ASSERT_EQ(mkfifo((m_dir / "card/DCIM/IMG_0004.JPG").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (m_dir / "card/DCIM/IMG_0005.JPG").c_str()), 0);

    EXPECT_TRUE(Scan(Card(), {"JPG"}));

    EXPECT_EQ(Paths(m_list), std::vector<std::string>{Card() + "DCIM/IMG_0001.JPG"});
}

TEST_F(ScanFolderTest, MissingFolderAddsNothingAfterReportingItsSearch) {
    ASSERT_TRUE(WriteTextFile(m_dir / "card/a.JPG", "x"));
    EXPECT_FALSE(Scan(m_dir / "missing/"));
    EXPECT_EQ(m_list.Count(), 0u);
    EXPECT_EQ(m_searches, std::vector<std::string>{m_dir / "missing/*.*"});
    // With the slash added, a plain file is still not a folder and the scan fails.
    EXPECT_FALSE(Scan(m_dir / "card/a.JPG/"));
    EXPECT_EQ(m_list.Count(), 0u);
}

TEST_F(ScanFolderTest, EmptyFolderTextIsNoFolder) {
    // Cancelled from the start, so that a walk of the root stops at its first entry.
    m_cancel = true;
    EXPECT_FALSE(Scan(""));
    EXPECT_EQ(m_list.Count(), 0u);
    // Unlike a missing folder, the empty text does not even get its search reported.
    EXPECT_TRUE(m_searches.empty());
}

TEST_F(ScanFolderTest, FolderWithoutFinalSeparatorIsScannedAsTheFolder) {
    ASSERT_TRUE(WriteTextFile(m_dir / "card/a.JPG", "x"));
    // The separator has to be supplied before names are joined, or the path would become
    // "carda.JPG".
    EXPECT_TRUE(Scan(m_dir / "card"));
    EXPECT_EQ(Paths(m_list), std::vector<std::string>{Card() + "a.JPG"});
}

TEST_F(ScanFolderTest, CancelStopsAtTheNextEntryAndKeepsWhatWasFound) {
    for (const char* path : {"card/a.JPG", "card/b.JPG", "card/sub/c.JPG", "card/sub/d.JPG", "card/e.JPG"})
        ASSERT_TRUE(WriteTextFile(m_dir / path, "x"));
    // Cancel as the walk enters the subfolder: nothing below it or after it is taken.
    bool ok = ScanFolder(
        Card(), m_list,
        [this](const std::string& text) {
            // The search of a folder is reported on entering it, before its entries are read, so
            // the flag is already set when c.JPG or d.JPG would come up.
            if (text.find("/sub/") != std::string::npos) m_cancel = true;
        },
        {"JPG"}, m_cancel);
    EXPECT_FALSE(ok);
    std::vector<std::string> before;
    for (const std::string& name : ListedNames(Card())) {
        // Depending on the listing order, this leaves none to three of a.JPG, b.JPG and e.JPG
        // expected.
        if (name == "sub") break;
        before.push_back(Card() + name);
    }
    EXPECT_EQ(Paths(m_list), before);

    m_list.Clear();
    m_searches.clear();
    EXPECT_FALSE(Scan(Card(), {"JPG"}));  // still cancelled: stops before the first entry
    EXPECT_EQ(m_list.Count(), 0u);
    // The root's search is reported even though the scan is cancelled before its first entry.
    EXPECT_EQ(m_searches.size(), 1u);
}

}  // namespace
}  // namespace kalvo
