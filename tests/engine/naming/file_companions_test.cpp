/*
 * Checks how companion files such as sidecars, thumbnails and proxies are tied to the shot they
 * belong to, and how they then follow its name. AttachCompanions runs first: it links companions
 * to shots through companionOf and drops those that have no shot and are not on the extension
 * list. After the shots have their new names, NameCompanions derives the companions' names, and
 * PlaceCompanionsAfterShots moves them behind their shots. CompanionPath covers the last step,
 * when a shot's final path differs from its planned name.
 */
#include "engine/naming/file_companions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kalvo {
namespace {

// Both folders end in a slash, so that a file's name can follow directly.
constexpr char kFolder[] = "/card/DCIM/100CANON/";
// A clip folder, where an XML counts as a companion; in kFolder the same name does not.
constexpr char kClips[] = "/card/PRIVATE/M4ROOT/CLIP/";

FileEntry Entry(const std::string& folder, const std::string& name) {
    FileEntry entry;
    entry.sourceFolder = folder;
    entry.sourceName = name;
    return entry;
}

// Each kept entry's name with its shot's name (empty for a shot), in list order.
std::vector<std::pair<std::string, std::string>> Attached(std::vector<FileEntry> entries, const StringList& extensions) {
    // Works on the list in place and may shorten it, so the list is taken by value and the
    // caller's entries stay as they were.
    AttachCompanions(entries, extensions);
    std::vector<std::pair<std::string, std::string>> kept;
    for (const FileEntry& entry : entries) {
        // For an entry without a shot, rfind gives npos, and npos + 1 wraps to 0, so the empty
        // text stays empty and needs no branch.
        const std::string shot = entry.companionOf.substr(entry.companionOf.rfind('/') + 1);
        kept.emplace_back(entry.sourceName, shot);
    }
    return kept;
}

// Stems are compared without regard to case, and a companion need not be on the extension list as
// long as it has a shot. Without one it is dropped, as IMG_0002.CR3.xmp is, unless its extension
// is listed, as for VOICE01.WAV, which stays with no shot. The GoPro proxy is matched across
// different prefixes: GL010001.LRV goes to GX010001.MP4.
TEST(FileCompanions, EachCompanionFindsItsShotOrIsLeftAlone) {
    using Kept = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        std::vector<FileEntry> entries;
        StringList extensions;
        Kept kept;
    } kCases[] = {
        {"every kind, any case",
         {Entry(kFolder, "IMG_0001.JPG"), Entry(kFolder, "img_0001.xmp"), Entry(kFolder, "IMG_0001.Thm"),
          Entry(kFolder, "IMG_0001.WAV"), Entry(kFolder, "IMG_0001.lrv"), Entry(kFolder, "IMG_0001.AAE")},
         {"JPG"},
         {{"IMG_0001.JPG", ""}, {"img_0001.xmp", "IMG_0001.JPG"}, {"IMG_0001.Thm", "IMG_0001.JPG"},
          {"IMG_0001.WAV", "IMG_0001.JPG"}, {"IMG_0001.lrv", "IMG_0001.JPG"}, {"IMG_0001.AAE", "IMG_0001.JPG"}}},
        // An editor's sidecar names the whole file: it goes with the RAW, not with the JPEG of the
        // same stem, and without its file it goes nowhere.
        {"an editor's sidecar names its file",
         {Entry(kFolder, "IMG_0001.JPG"), Entry(kFolder, "IMG_0001.CR3"), Entry(kFolder, "IMG_0001.cr3.XMP"),
          Entry(kFolder, "IMG_0002.JPG"), Entry(kFolder, "IMG_0002.CR3.xmp")},
         {"JPG", "CR3"},
         {{"IMG_0001.JPG", ""}, {"IMG_0001.CR3", ""}, {"IMG_0001.cr3.XMP", "IMG_0001.CR3"}, {"IMG_0002.JPG", ""}}},
        {"the first shot of the stem in list order",
         {Entry(kFolder, "MVI_0003.MOV"), Entry(kFolder, "MVI_0003.JPG"), Entry(kFolder, "MVI_0003.THM")},
         {"JPG", "MOV"},
         {{"MVI_0003.MOV", ""}, {"MVI_0003.JPG", ""}, {"MVI_0003.THM", "MVI_0003.MOV"}}},
        {"a GoPro clip's proxy and thumbnail",
         {Entry(kFolder, "GX010001.MP4"), Entry(kFolder, "GL010001.LRV"), Entry(kFolder, "GX010001.THM"),
          Entry(kFolder, "GL010002.LRV")},
         {"MP4"},
         {{"GX010001.MP4", ""}, {"GL010001.LRV", "GX010001.MP4"}, {"GX010001.THM", "GX010001.MP4"}}},
        {"another folder's file is no shot",
         {Entry(kFolder, "IMG_0001.JPG"), Entry("/card/DCIM/101CANON/", "IMG_0001.XMP")}, {"JPG"},
         {{"IMG_0001.JPG", ""}}},
        // Without a shot, a companion on the list is a file of its own, as without companions.
        {"a lone companion on the list stays a file",
         {Entry(kFolder, "VOICE01.WAV"), Entry(kFolder, "LONE.XMP")}, {"JPG", "WAV"}, {{"VOICE01.WAV", ""}}},
        // A clip's XML carries "M01" after the clip's stem; outside a clip folder an XML is no companion.
        {"a clip's XML",
         {Entry(kClips, "C0001.MP4"), Entry(kClips, "C0001M01.XML"), Entry(kClips, "C0002.MP4"),
          Entry(kClips, "C0002.xml"), Entry(kFolder, "C0001.JPG"), Entry(kFolder, "C0001M01.XML")},
         {"JPG", "MP4", "XML"},
         {{"C0001.MP4", ""}, {"C0001M01.XML", "C0001.MP4"}, {"C0002.MP4", ""}, {"C0002.xml", "C0002.MP4"},
          {"C0001.JPG", ""}, {"C0001M01.XML", ""}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Attached(c.entries, c.extensions), c.kept);
    }
}

// The list starts with a companion ahead of its shot and another shot in between, so the placing
// has real work to do. Companions keep their order among themselves behind the shot.
TEST(FileCompanions, CompanionsTakeTheirShotsNameAndComeRightBehindIt) {
    std::vector<FileEntry> entries{Entry(kFolder, "IMG_0001.XMP"), Entry(kFolder, "IMG_0002.JPG"),
                                   Entry(kFolder, "IMG_0001.JPG"), Entry(kFolder, "IMG_0001.JPG.xmp"),
                                   Entry(kFolder, "IMG_0001.wav")};
    // None of the five is dropped, so the indexes used below still name the same files.
    AttachCompanions(entries, {"JPG"});
    // Shots must have their names before NameCompanions runs, since a companion's name is made
    // from its shot's. This shot gets no destination folder, and its path is expected to be empty.
    entries[1].newFileName = "240501_100001.JPG";
    entries[2].newFileName = "240501_100000.JPG";
    entries[2].destFolder = "/out/";
    // Upper changes the companion's own extension: IMG_0001.JPG.xmp becomes 240501_100000.JPG.XMP,
    // with the shot's full name kept in front.
    NameCompanions(entries, ExtensionCase::Upper);
    FileList list;
    for (const FileEntry& entry : entries) list.Append(entry);
    PlaceCompanionsAfterShots(list);
    std::vector<std::string> names;
    for (const FileEntry& entry : list.Entries()) names.push_back(entry.sourceName + " " + entry.DestPath());
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_0002.JPG ", "IMG_0001.JPG /out/240501_100000.JPG",
                                               "IMG_0001.XMP /out/240501_100000.XMP",
                                               "IMG_0001.JPG.xmp /out/240501_100000.JPG.XMP",
                                               "IMG_0001.wav /out/240501_100000.WAV"}));
    // A shot without partners becomes its companions' group, whose serial number they share.
    EXPECT_EQ(list.Entries()[1].pairKey, list.Entries()[1].SourcePath());
    EXPECT_EQ(list.Entries()[4].pairKey, list.Entries()[1].SourcePath());
}

// The pair's lead is the shot of a companion of its stem, whichever member was listed first; an
// editor's sidecar stays with the file it names.
TEST(FileCompanions, APairsLeadIsTheShotOfItsCompanions) {
    std::vector<FileEntry> entries{Entry(kFolder, "IMG_0001.CR3"), Entry(kFolder, "IMG_0001.JPG"),
                                   Entry(kFolder, "IMG_0001.XMP"), Entry(kFolder, "IMG_0001.CR3.xmp")};
    AttachCompanions(entries, {"JPG", "CR3"});
    // The XMP starts out with the CR3, the first shot of its stem in the list. This is asserted so
    // that the move to the JPG further down is known to come from NameCompanions.
    ASSERT_EQ(entries[2].companionOf, entries[0].SourcePath());
    const std::string lead = entries[1].SourcePath();
    // Pairing is set by hand, after attaching and before naming: both members carry the JPG's
    // source path as their key.
    entries[0].pairKey = entries[1].pairKey = lead;
    NameCompanions(entries, ExtensionCase::Unchanged);
    EXPECT_EQ(entries[2].companionOf, lead);
    EXPECT_EQ(entries[3].companionOf, entries[0].SourcePath());
    // The sidecar still belongs to the CR3 but takes over its pairKey, so it is grouped with the
    // whole pair.
    EXPECT_EQ(entries[3].pairKey, lead);
}

// Whatever the companion's name has beyond the part it shares with the shot's is carried over to
// the final path. For a shot saved as 240501_100000_03.JPG, ".XMP" follows the new stem, while a
// sidecar that repeats the full name keeps ".JPG.xmp". The case of the extension is not touched,
// and an empty shot path gives an empty companion path.
TEST(FileCompanions, ACompanionsPathFollowsItsShotsFinalName) {
    const struct {
        const char* companion;
        const char* shotName;
        const char* shotPath;
        const char* path;
    } kCases[] = {
        {"240501_100000.XMP", "240501_100000.JPG", "/out/240501_100000_03.JPG", "/out/240501_100000_03.XMP"},
        {"240501_100000.JPG.xmp", "240501_100000.JPG", "/out/240501_100000_03.JPG", "/out/240501_100000_03.JPG.xmp"},
        {"240501_100000.xml", "240501_100000.MP4", "/out/240501_100000.MP4", "/out/240501_100000.xml"},
        {"240501_100000.XMP", "240501_100000.JPG", "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.companion);
        EXPECT_EQ(CompanionPath(c.companion, c.shotName, c.shotPath), c.path);
    }
}

}  // namespace
}  // namespace kalvo
