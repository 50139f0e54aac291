// The files of a picture's folder and stem keep one name through the copy: a serial number that the
// collision rule gives one of them goes to the others.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

#include "engine/run/run_import_fixture.h"
#include "mkcard/media_files.h"
#include "platform/files.h"

namespace kalvo::test {
namespace {

constexpr char kShot[] = "2024:05:01 10:00:00";
constexpr char kRawFileTime[] = "2024:05:01 10:00:01";  // a RAW is often written a second later

struct PairCase {
    const char* name;
    std::function<void(ImportSettings&)> rule;
    int pairs;  // IMG_0001.JPG with IMG_0001.CR3, ...: all shot in the same second
    Contents before;
    Contents after;
    SummaryCounts counts;
};
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class PairTest : public ImportRunTest, public ::testing::WithParamInterface<PairCase> {
protected:
    void AddPair(int n) {
        const std::string stem = "IMG_000" + std::to_string(n);
        m_bytes["jpg" + std::to_string(n)] = ReadTextFile(AddPicture(stem + ".JPG", kShot, n));
        mkcard::ExifSpec exif;
        exif.make = mkcard::Tag("Canon");
        exif.model = mkcard::Tag("Canon EOS R5");
        exif.dateTimeOriginal = mkcard::Tag(kShot);
        const std::vector<uint8_t> raw = mkcard::MakeCr3(exif, 1000 + n);
        ASSERT_TRUE(mkcard::WriteBytes(Card() + stem + ".CR3", raw, mkcard::LocalTimeOf(kRawFileTime)));
        m_bytes["cr3" + std::to_string(n)] = std::string(raw.begin(), raw.end());
    }

    Contents Tag(const std::string& folder) const { return TagFiles(folder, m_bytes, "?"); }

    // The bytes behind each tag: source "jpg1", "cr31", ... or other bytes ("old").
    std::map<std::string, std::string> m_bytes{{"old", "old bytes"}};
};

TEST_P(PairTest, PairsKeepOneName) {
    const PairCase& c = GetParam();
    ImportSettings& s = m_input.settings;
    s.m_extensions = {"JPG", "CR3"};
    s.b_media_info = true;
    c.rule(s);
    for (int n = 1; n <= c.pairs; ++n) AddPair(n);
    for (const auto& [name, tag] : c.before) ASSERT_TRUE(WriteTextFile(Out() + name, m_bytes.at(tag)));

    Run();

    EXPECT_EQ(Tag(Out()), c.after);
    EXPECT_EQ(Summary(), c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PairTest,
    ::testing::Values(
        PairCase{"SerialBurstKeepsEachPairTogether", Serial, 3, {},
                 {{"240501_100000.CR3", "cr31"}, {"240501_100000.JPG", "jpg1"},
                  {"240501_100000_01.CR3", "cr32"}, {"240501_100000_01.JPG", "jpg2"},
                  {"240501_100000_02.CR3", "cr33"}, {"240501_100000_02.JPG", "jpg3"}},
                 {.copied = 6, .serials = 4}},
        PairCase{"AlwaysSerialNumbersBothFilesAlike", [](ImportSettings& s) { Serial(s), s.m_ALWAYSSN = 1; }, 2, {},
                 {{"240501_100000_01.CR3", "cr31"}, {"240501_100000_01.JPG", "jpg1"},
                  {"240501_100000_02.CR3", "cr32"}, {"240501_100000_02.JPG", "jpg2"}},
                 {.copied = 4, .serials = 4}},
        // IMG_0001.CR3 comes first; the picture follows it to the number it got, and the next pair
        // takes the next number, although the bare name of a JPEG is free.
        PairCase{"TheFileMetFirstChoosesTheNumber", Serial, 2, {{"240501_100000.CR3", "old"}},
                 {{"240501_100000.CR3", "old"}, {"240501_100000_01.CR3", "cr31"}, {"240501_100000_01.JPG", "jpg1"},
                  {"240501_100000_02.CR3", "cr32"}, {"240501_100000_02.JPG", "jpg2"}},
                 {.copied = 4, .serials = 4}},
        // The name the pair would share holds another camera's picture: nothing is replaced, and the
        // pair takes the first number free for both of its files, so that no number holds two shots.
        PairCase{"AFileInTheWayMovesThePairToTheFirstNumberFreeForBoth", Serial, 2, {{"240501_100000.JPG", "old"}},
                 {{"240501_100000.JPG", "old"}, {"240501_100000_01.CR3", "cr31"}, {"240501_100000_01.JPG", "jpg1"},
                  {"240501_100000_02.CR3", "cr32"}, {"240501_100000_02.JPG", "jpg2"}},
                 {.copied = 4, .serials = 4}},
        // The card imported a second time: each pair goes on to numbers free for both of its files.
        PairCase{"ACardImportedTwiceKeepsEachPairTogether", Serial, 2,
                 {{"240501_100000.CR3", "cr31"}, {"240501_100000.JPG", "jpg1"}, {"240501_100000_01.JPG", "jpg2"}},
                 {{"240501_100000.CR3", "cr31"}, {"240501_100000.JPG", "jpg1"}, {"240501_100000_01.JPG", "jpg2"},
                  {"240501_100000_02.CR3", "cr31"}, {"240501_100000_02.JPG", "jpg1"},
                  {"240501_100000_03.CR3", "cr32"}, {"240501_100000_03.JPG", "jpg2"}},
                 {.copied = 4, .serials = 4}},
        // The JPEG was imported before the RAWs were in the extension list: only the RAW is new.
        PairCase{"SmartCopySkipsTheCopyAlreadyThere", [](ImportSettings& s) { Serial(s), s.m_SMARTREPLACE = 1; }, 1,
                 {{"240501_100000.JPG", "jpg1"}},
                 {{"240501_100000.CR3", "cr31"}, {"240501_100000.JPG", "jpg1"}}, {.copied = 1, .skips = 1}},
        PairCase{"NoCopyDecidesEachFileByItsName", NoCopy, 1, {{"240501_100000.JPG", "old"}},
                 {{"240501_100000.CR3", "cr31"}, {"240501_100000.JPG", "old"}}, {.copied = 1, .skips = 1}},
        // Off, the RAW is named by its file time, a second later than its picture.
        PairCase{"SettingOffNamesTheRawByItsFileTime", [](ImportSettings& s) { Serial(s), s.b_media_info = false; },
                 1, {},
                 {{"240501_100000.JPG", "jpg1"}, {"240501_100001.CR3", "cr31"}}, {.copied = 2}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvo::test
