/*
 * Checks that a file list keeps a usable extension list from the start and that an index past its
 * end does no harm.
 */
#include "engine/model/file_list.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(FileListTest, StartsWithJpgAndNormalisesWhatItIsGiven) {
    FileList list;
    EXPECT_EQ(list.ExtensionList(), StringList{"JPG"});
    EXPECT_EQ(list.Count(), 0u);
    // Blank items leave nothing after cleaning, so the list goes back to JPG instead of matching
    // no file.
    list.SetExtensionList({" ", " "});
    EXPECT_EQ(list.ExtensionList(), StringList{"JPG"});
    list.SetExtensionList({"jpg", " mov"});
    EXPECT_EQ(list.ExtensionList(), StringList({"JPG", "MOV"}));
}

TEST(FileListTest, EntryAccessOutsideTheListChangesNothing) {
    FileList list;
    FileEntry stale;
    stale.sourceName = "stale.JPG";
    list.Append(stale);
    FileEntry changed = list.Entry(0);
    changed.newFileName = "new.JPG";
    list.SetEntry(0, changed);
    // Index 1 is one past the end: writing there neither appends nor fails, and reading gives an
    // entry with an empty name.
    list.SetEntry(1, changed);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Entry(0).newFileName, "new.JPG");
    EXPECT_TRUE(list.Entry(1).sourceName.empty());
}

}  // namespace
}  // namespace kalvo
