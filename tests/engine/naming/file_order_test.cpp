/*
 * Appends entries in mixed order, sorts them with OrderFileList and compares the names: by
 * shooting time first, then by source name.
 */
#include "engine/naming/file_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo {
namespace {

// Names of equal time compare by byte value, so "DSC" and "IMG" come before "dsc". A time of -1
// sorts as a plain number and puts its file first.
TEST(OrderFileListTest, ShootingTimeFirstThenSourceNameByBytes) {
    const struct {
        int64_t time;
        const char* name;
    } entries[] = {
        {200, "IMG_0010.JPG"}, {200, "IMG_0002.JPG"}, {100, "ZZZ.JPG"},      {200, "dsc_0001.JPG"},
        {200, "DSC_0001.JPG"}, {-1, "no_time.JPG"},   {300, "IMG_0001.JPG"}, {100, "AAA.MOV"},
    };
    FileList list;
    for (const auto& e : entries) {
        FileEntry entry;
        entry.shootingTime = e.time;
        entry.sourceName = e.name;
        list.Append(entry);
    }
    OrderFileList(list);
    std::vector<std::string> names;
    for (size_t i = 0; i < list.Count(); ++i) names.push_back(list.Entry(i).sourceName);
    EXPECT_EQ(names,
              (std::vector<std::string>{"no_time.JPG", "AAA.MOV", "ZZZ.JPG", "DSC_0001.JPG", "IMG_0002.JPG",
                                        "IMG_0010.JPG", "dsc_0001.JPG", "IMG_0001.JPG"}));
}

}  // namespace
}  // namespace kalvo
