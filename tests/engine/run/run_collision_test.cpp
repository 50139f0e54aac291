/*
 * Runs one import per table row and checks what happens when a copy's name is already taken, by an
 * older file, a dangling link or an earlier copy of the same run. A row changes the settings,
 * lists the folder contents before and after by short tags, and gives the summary expected. The
 * test body first adds the pictures to the card and records their bytes under those tags, then
 * fills the output folders, runs the import, and turns the files found back into tags to compare.
 * Since sources are deleted by default, it also counts which are left, so that a skip which loses
 * its source shows up.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/run/run_import_fixture.h"
#include "platform/files.h"

namespace kalvo::test {
namespace {

// The one time shared by the pictures is what makes them collide: names come from the shooting
// time, so each of them asks for 240501_100000.JPG.
constexpr char kShot[] = "2024:05:01 10:00:00";

// One row of the table. Contents maps a file name to a tag rather than to bytes, because a
// picture's bytes are known only once the test body has made it.
struct CollisionCase {
    const char* name;
    // Called on the fixture's settings inside the test, after deletion has been switched on, so a
    // row can switch it off again.
    std::function<void(ImportSettings&)> rule;
    int pictures;  // all shot in the same second, named IMG_0001.JPG, IMG_0002.JPG, ...
    Contents before;
    Contents after;
    // Compared as a whole: a counter the row does not name must still have its default value, so
    // an unexpected error or serial number fails the row.
    SummaryCounts counts;
    // Both thumbnail fields default to empty, so rows without thumbnails can end at the counts.
    Contents thumbsBefore = {};
    Contents thumbsAfter = {};
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CollisionCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const CollisionCase& c, std::ostream* out) { *out << c.name; }

// Sources stay on the card; the cases delete them unless told.
void KeepSources(ImportSettings& s) { s.b_deleteok = 0; }
// Thumbnails under the pictures' own names, in the pictures' folder.
void ThumbnailsBesidePictures(ImportSettings& s) { s.b_thumb = 1, s.thumbdir = s.outdir; }

class CollisionTest : public ImportRunTest, public ::testing::WithParamInterface<CollisionCase> {
protected:
    // "dangling" places a symbolic link to nothing: a name that is taken although no file is there.
    void Place(const std::string& folder, const Contents& contents) {
        for (const auto& [name, tag] : contents) {
            if (tag == "dangling") {
                // symlink makes no parent folders, so the folder has to exist first.
                std::filesystem::create_directories(folder);
                // The target is relative, so it is looked up in the link's own folder, where no
                // row places a file called "nowhere".
                ASSERT_EQ(symlink("nowhere", (folder + name).c_str()), 0);
                continue;
            }
            // at() throws on an unknown tag, so a mistyped tag fails the row instead of placing an
            // empty file.
            ASSERT_TRUE(WriteTextFile(folder + name, m_bytes.at(tag)));
        }
    }

    // Thumbnails are told apart from pictures by "thumb".
    Contents Tag(const std::string& folder) const { return TagFiles(folder, m_bytes, "thumb"); }

    // The bytes behind each tag: picture n ("src1".."src3") or other bytes ("old").
    std::map<std::string, std::string> m_bytes{{"old", "old picture bytes"}};
};

TEST_P(CollisionTest, RuleDecidesWhatLandsWhere) {
    const CollisionCase& c = GetParam();
    ImportSettings& s = m_input.settings;
    // Every copied source goes; a skipped one must stay.
    s.b_deleteok = 1;
    // Must come after the default above, or KeepSources would be overruled.
    c.rule(s);
    std::vector<std::string> sources;
    for (int i = 1; i <= c.pictures; ++i) {
        // The index is also the seed, which gives pictures of the same second different bytes;
        // otherwise "src1" and "src2" could not be told apart afterwards.
        sources.push_back(AddPicture("IMG_000" + std::to_string(i) + ".JPG", kShot, i));
        m_bytes["src" + std::to_string(i)] = ReadTextFile(sources.back());
    }
    // Has to follow the loop above: a row may place "src1", whose bytes are recorded only there.
    Place(Out(), c.before);
    Place(s.thumbdir, c.thumbsBefore);

    Run();

    // Whole maps are compared, so a surplus file fails the row just as a missing or changed one
    // does.
    EXPECT_EQ(Tag(Out()), c.after);
    EXPECT_EQ(Summary(), c.counts);
    // When thumbnails share the pictures' folder, the comparison above has already covered them,
    // and the row lists them in `after`.
    if (s.b_thumb && s.thumbdir != s.outdir) {
        EXPECT_EQ(Tag(s.thumbdir), c.thumbsAfter);
    }
    int kept = 0;
    for (const std::string& source : sources) kept += PathExists(source) ? 1 : 0;
    // While deleting, the sources left must be exactly the skipped ones: two pictures with one
    // skip leave one. With KeepSources all of them stay, whatever was copied.
    EXPECT_EQ(kept, s.b_deleteok ? c.counts.skips : c.pictures);
}

// Builds the row in which every name is taken. One serial digit allows _1 to _9, and with the bare
// name that makes ten occupied names, so the picture is skipped and its source stays.
CollisionCase NoFreeSerialNumber() {
    CollisionCase c{"NoFreeSerialNumberSkipsAndKeepsSource",
                    [](ImportSettings& s) { Serial(s), s.m_serialColumn = 1; },
                    1,
                    {{"240501_100000.JPG", "old"}},
                    {{"240501_100000.JPG", "old"}},
                    {.skips = 1}};
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "240501_100000_" + std::to_string(n) + ".JPG";
        c.before[name] = "old";
        // The same entries are expected afterwards, which proves that no numbered file was
        // overwritten.
        c.after[name] = "old";
    }
    return c;
}

// Each row reads: name, rule, pictures, before, after, counts, then thumbnails before and after.
// In the smart serial row with two "old" files, the new picture takes the bare name and no serial
// is counted, because the replaced bytes survive under _01. A row's name becomes part of the
// test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, CollisionTest,
    ::testing::Values(
        CollisionCase{"SerialNumbersLaterShotsOfOneSecond", Serial, 3, {},
                      {{"240501_100000.JPG", "src1"}, {"240501_100000_01.JPG", "src2"}, {"240501_100000_02.JPG", "src3"}},
                      {.copied = 3, .deleted = 3, .serials = 2}},
        CollisionCase{"AlwaysNumberNeverUsesTheBareName",
                      [](ImportSettings& s) { Serial(s), s.m_ALWAYSSN = 1; }, 3, {},
                      {{"240501_100000_01.JPG", "src1"}, {"240501_100000_02.JPG", "src2"}, {"240501_100000_03.JPG", "src3"}},
                      {.copied = 3, .deleted = 3, .serials = 3}},
        CollisionCase{"SerialWithoutSmartNumbersEvenAnEqualFile", Serial, 1, {{"240501_100000.JPG", "src1"}},
                      {{"240501_100000.JPG", "src1"}, {"240501_100000_01.JPG", "src1"}},
                      {.copied = 1, .deleted = 1, .serials = 1}},
        CollisionCase{"SerialSmartSkipsAnEqualFile",
                      [](ImportSettings& s) { Serial(s), s.m_SMARTREPLACE = 1; }, 1, {{"240501_100000.JPG", "src1"}},
                      {{"240501_100000.JPG", "src1"}}, {.skips = 1}},
        CollisionCase{"SerialSmartReplacesAFileThatHasAnEqualNumberedCopy",
                      [](ImportSettings& s) { Serial(s), s.m_SMARTREPLACE = 1; }, 1,
                      {{"240501_100000.JPG", "old"}, {"240501_100000_01.JPG", "old"}},
                      {{"240501_100000.JPG", "src1"}, {"240501_100000_01.JPG", "old"}},
                      {.copied = 1, .deleted = 1}},
        NoFreeSerialNumber(),
        CollisionCase{"NoCopySkipsWhateverTheContent", NoCopy, 1, {{"240501_100000.JPG", "old"}},
                      {{"240501_100000.JPG", "old"}}, {.skips = 1}},
        CollisionCase{"NoCopySmartSkipsAnEqualFile",
                      [](ImportSettings& s) { NoCopy(s), s.m_SMARTREPLACE = 1; }, 1, {{"240501_100000.JPG", "src1"}},
                      {{"240501_100000.JPG", "src1"}}, {.skips = 1}},
        CollisionCase{"OverwriteReplaces", [](ImportSettings& s) { Overwrite(s), KeepSources(s); }, 1,
                      {{"240501_100000.JPG", "old"}}, {{"240501_100000.JPG", "src1"}}, {.copied = 1}},
        CollisionCase{"OverwriteSmartSkipsAnEqualFile",
                      [](ImportSettings& s) { Overwrite(s), s.m_SMARTREPLACE = 1; }, 1, {{"240501_100000.JPG", "src1"}},
                      {{"240501_100000.JPG", "src1"}}, {.skips = 1}},
        CollisionCase{"OverwriteSmartReplacesADifferentFile",
                      [](ImportSettings& s) { Overwrite(s), s.m_SMARTREPLACE = 1, KeepSources(s); }, 1,
                      {{"240501_100000.JPG", "old"}}, {{"240501_100000.JPG", "src1"}}, {.copied = 1}},
        // Deleting its sources, a run cannot tell whether a file it did not write still has its
        // picture anywhere else: it replaces only a file that holds its source's bytes.
        CollisionCase{"OverwriteDeletingSourcesKeepsAnotherPicture", Overwrite, 1, {{"240501_100000.JPG", "old"}},
                      {{"240501_100000.JPG", "old"}}, {.skips = 1}},
        CollisionCase{"OverwriteSmartDeletingSourcesKeepsAnotherPicture",
                      [](ImportSettings& s) { Overwrite(s), s.m_SMARTREPLACE = 1; }, 1, {{"240501_100000.JPG", "old"}},
                      {{"240501_100000.JPG", "old"}}, {.skips = 1}},
        CollisionCase{"OverwriteDeletingSourcesReplacesAnEqualFile", Overwrite, 1, {{"240501_100000.JPG", "src1"}},
                      {{"240501_100000.JPG", "src1"}}, {.copied = 1, .deleted = 1}},
        CollisionCase{"SerialNumbersTheThumbnailToo",
                      [](ImportSettings& s) { Serial(s), s.b_thumb = 1; }, 1, {},
                      {{"240501_100000.JPG", "src1"}}, {.copied = 1, .deleted = 1, .thumbs = 1, .thumbSerials = 1},
                      {{"240501_100000.JPG", "old"}},
                      {{"240501_100000.JPG", "old"}, {"240501_100000_01.JPG", "thumb"}}},
        // Two pictures of one second under the overwrite rule: the second would replace the first
        // one's copy after its source was deleted, so it stays on the card instead.
        CollisionCase{"OverwriteNeverReplacesACopyOfThisRun", Overwrite, 2, {},
                      {{"240501_100000.JPG", "src1"}}, {.copied = 1, .deleted = 1, .skips = 1}},
        CollisionCase{"OverwriteThumbnailNeverReplacesItsPicture",
                      [](ImportSettings& s) { Overwrite(s), ThumbnailsBesidePictures(s); }, 1, {},
                      {{"240501_100000.JPG", "src1"}}, {.copied = 1, .deleted = 1, .errors = 1}},
        CollisionCase{"NoCopyThumbnailNeverReplacesItsPicture",
                      [](ImportSettings& s) { NoCopy(s), ThumbnailsBesidePictures(s); }, 1, {},
                      {{"240501_100000.JPG", "src1"}}, {.copied = 1, .deleted = 1, .errors = 1}},
        CollisionCase{"SerialThumbnailBesideItsPictureIsNumbered",
                      [](ImportSettings& s) { Serial(s), ThumbnailsBesidePictures(s); }, 1, {},
                      {{"240501_100000.JPG", "src1"}, {"240501_100000_01.JPG", "thumb"}},
                      {.copied = 1, .deleted = 1, .thumbs = 1, .thumbSerials = 1}},
        // A dangling link takes a name as much as a file does.
        CollisionCase{"NoCopySkipsADanglingLink", NoCopy, 1, {{"240501_100000.JPG", "dangling"}},
                      {{"240501_100000.JPG", "dangling"}}, {.skips = 1}},
        CollisionCase{"SerialNumbersPastADanglingLink", Serial, 1, {{"240501_100000.JPG", "dangling"}},
                      {{"240501_100000.JPG", "dangling"}, {"240501_100000_01.JPG", "src1"}},
                      {.copied = 1, .deleted = 1, .serials = 1}},
        CollisionCase{"OverwriteReplacesADanglingLink", Overwrite, 1, {{"240501_100000.JPG", "dangling"}},
                      {{"240501_100000.JPG", "src1"}}, {.copied = 1, .deleted = 1}}),
    [](const ::testing::TestParamInfo<CollisionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvo::test
