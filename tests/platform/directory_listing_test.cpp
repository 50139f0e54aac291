/*
 * Builds small folders in a temporary directory and checks what DirectoryListing reports about
 * them. One test covers the type, size and write time of the entries; the other covers paths that
 * must not open. ListAll opens a listing, calls Next until it returns false and stores the entries
 * by name, so the expectations do not depend on the order in which the file system returns them.
 */
#include "platform/directory_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

std::map<std::string, DirectoryEntry> ListAll(const std::string& folder) {
    std::map<std::string, DirectoryEntry> entries;
    DirectoryListing listing;
    if (!listing.Open(folder)) return entries;
    DirectoryEntry entry;
    while (listing.Next(entry)) entries[entry.name] = entry;
    return entries;
}

TEST(DirectoryListingTest, GivesTypeSizeAndTimeOfEveryEntry) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "12345"));
    ASSERT_TRUE(SetLastWriteTime(dir / "a.jpg", 1110925922));
    // Nothing else creates "sub", so this write has to make the folder as well as the file in it.
    ASSERT_TRUE(WriteTextFile(dir / "sub/b.jpg", "1"));
    ASSERT_EQ(symlink((dir / "a.jpg").c_str(), (dir / "link.jpg").c_str()), 0);
    ASSERT_EQ(symlink((dir / "sub").c_str(), (dir / "loop").c_str()), 0);
    ASSERT_EQ(symlink((dir / "gone").c_str(), (dir / "dangling.jpg").c_str()), 0);

    auto entries = ListAll(dir.Path() + "/");
    // Seven names: ".", "..", "a.jpg", "sub" and the three links; "b.jpg" lies one level down and
    // must not appear. The count comes first because operator[] below would insert a default entry
    // for an absent name.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries["."].type, DirectoryEntry::Type::Folder);
    EXPECT_EQ(entries[".."].type, DirectoryEntry::Type::Folder);
    EXPECT_EQ(entries["a.jpg"].type, DirectoryEntry::Type::File);
    EXPECT_EQ(entries["a.jpg"].size, 5u);
    EXPECT_EQ(entries["a.jpg"].writeTime, 1110925922);
    EXPECT_EQ(entries["sub"].type, DirectoryEntry::Type::Folder);
    // A link is no entry of the folder's own, whatever it leads to; a link to a folder is never
    // walked into.
    EXPECT_EQ(entries["link.jpg"].type, DirectoryEntry::Type::Other);
    EXPECT_EQ(entries["loop"].type, DirectoryEntry::Type::Other);
    EXPECT_EQ(entries["dangling.jpg"].type, DirectoryEntry::Type::Other);
}

TEST(DirectoryListingTest, MissingFolderOrFileDoesNotOpen) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a.jpg", "x"));
    DirectoryListing listing;
    EXPECT_FALSE(listing.Open(dir / "missing/"));
    EXPECT_FALSE(listing.Open(dir / "a.jpg"));
    EXPECT_FALSE(listing.Open(""));  // not the current folder
    DirectoryEntry entry;
    EXPECT_FALSE(listing.Next(entry));
}

}  // namespace
}  // namespace kalvo
