// The files that belong to a shot travel with it: its name and serial number, its fate under each
// collision rule, and the deletion of its source.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "engine/run/run_import_fixture.h"
#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"
#include "platform/file_fault_hook.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

constexpr char kShot[] = "2024:05:01 10:00:00";
constexpr char kLater[] = "2024:05:01 11:00:00";

// On the card, besides the shot IMG_0001.JPG (tag "jpg"): its companions of every kind, tagged by
// their extension, and a sidecar of no shot.
const std::map<std::string, std::string> kCompanions{
    {"IMG_0001.XMP", "xmp"}, {"IMG_0001.JPG.xmp", "jxmp"}, {"img_0001.wav", "wav"},
    {"IMG_0001.THM", "thm"}, {"IMG_0001.LRV", "lrv"},      {"IMG_0001.AAE", "aae"},
    {"IMG_0099.XMP", "lone"},
};

struct CompanionCase {
    const char* name;
    std::function<void(ImportSettings&)> settings;
    Contents before;  // in the output folder
    Contents after;
    Contents cardAfter;  // only checked when not empty
    SummaryCounts counts;
};
void PrintTo(const CompanionCase& c, std::ostream* out) { *out << c.name; }

// Every companion, named after the shot's name `stem`.
Contents AllBeside(const std::string& stem) {
    return {{stem + ".JPG", "jpg"},  {stem + ".XMP", "xmp"}, {stem + ".JPG.xmp", "jxmp"}, {stem + ".wav", "wav"},
            {stem + ".THM", "thm"}, {stem + ".LRV", "lrv"}, {stem + ".AAE", "aae"}};
}

Contents With(Contents contents, const Contents& more) {
    for (const auto& [name, tag] : more) contents[name] = tag;
    return contents;
}

Contents Without(Contents contents, const std::string& name) {
    contents.erase(name);
    return contents;
}

void Companions(ImportSettings& s) { s.b_companions = true; }

class CompanionTest : public ImportRunTest, public ::testing::WithParamInterface<CompanionCase> {
protected:
    void SetUp() override {
        m_bytes["jpg"] = ReadTextFile(AddPicture("IMG_0001.JPG", kShot, 1));
        for (const auto& [name, tag] : kCompanions) {
            m_bytes[tag] = tag + " bytes";
            const std::vector<uint8_t> bytes(m_bytes[tag].begin(), m_bytes[tag].end());
            ASSERT_TRUE(mkcard::WriteBytes(Card() + name, bytes, mkcard::LocalTimeOf(kLater)));
        }
        std::filesystem::create_directories(Out());
    }

    // Companions on, sources deleted, pictures only on the list.
    void DeleteWithCompanions() {
        ImportSettings& s = m_input.settings;
        s.m_extensions = {"JPG"};
        s.b_companions = true;
        s.b_deleteok = true;
    }

    std::map<std::string, std::string> m_bytes{{"old", "old bytes"}};
};

TEST_P(CompanionTest, CompanionsFollowTheirShot) {
    const CompanionCase& c = GetParam();
    ImportSettings& s = m_input.settings;
    s.m_extensions = {"JPG"};
    s.collision_rule = CollisionRule::AddSerial;
    c.settings(s);
    for (const auto& [name, tag] : c.before) ASSERT_TRUE(WriteTextFile(Out() + name, m_bytes.at(tag)));

    Run();

    EXPECT_EQ(TagFiles(Out(), m_bytes, "?"), c.after);
    if (!c.cardAfter.empty()) {
        EXPECT_EQ(TagFiles(Card(), m_bytes, "?"), c.cardAfter);
    }
    EXPECT_EQ(Summary(), c.counts);
}

const Contents kCard = With(Contents{{"IMG_0001.JPG", "jpg"}}, kCompanions);

INSTANTIATE_TEST_SUITE_P(
    Rules, CompanionTest,
    ::testing::Values(
        CompanionCase{"OffCopiesTheShotAlone", [](ImportSettings&) {}, {}, {{"240501_100000.JPG", "jpg"}}, kCard,
                      {.copied = 1}},
        // The lone sidecar has no shot and is not on the list: it stays where it is.
        CompanionCase{"OnCopiesEveryKindUnderTheShotsName", Companions, {}, AllBeside("240501_100000"), kCard,
                      {.copied = 1, .companions = 6}},
        CompanionCase{"TheExtensionCaseRuleAppliesToCompanions",
                      [](ImportSettings& s) { Companions(s), s.m_ex_upper = ExtensionCase::Lower; },
                      {},
                      {{"240501_100000.jpg", "jpg"}, {"240501_100000.xmp", "xmp"}, {"240501_100000.jpg.xmp", "jxmp"},
                       {"240501_100000.wav", "wav"}, {"240501_100000.thm", "thm"}, {"240501_100000.lrv", "lrv"},
                       {"240501_100000.aae", "aae"}},
                      {},
                      {.copied = 1, .companions = 6}},
        // The serial number goes to every companion, and an editor's sidecar is numbered in its
        // middle, after the shot's name.
        CompanionCase{"SerialNumberOfTheShotGoesToItsCompanions", Companions, {{"240501_100000.JPG", "old"}},
                      With(AllBeside("240501_100000_01"), {{"240501_100000.JPG", "old"}}), {},
                      {.copied = 1, .serials = 1, .companions = 6}},
        // Only the companion's name is taken: the shot takes the first number free for all of them,
        // and the other file stays.
        CompanionCase{"ACompanionsNameInTheWayMovesTheShotToAFreeNumber", Companions, {{"240501_100000.XMP", "old"}},
                      With(AllBeside("240501_100000_01"), {{"240501_100000.XMP", "old"}}), {},
                      {.copied = 1, .serials = 1, .companions = 6}},
        CompanionCase{"ASkippedShotTakesNoCompanionAlong",
                      [](ImportSettings& s) { Companions(s), s.collision_rule = CollisionRule::NoCopy; },
                      {{"240501_100000.JPG", "old"}}, {{"240501_100000.JPG", "old"}}, kCard, {.skips = 1}},
        // The rule skips a file under a taken name: the companion is skipped (and counted as a skip),
        // its shot is copied.
        CompanionCase{"NoCopyKeepsTheFileUnderACompanionsName",
                      [](ImportSettings& s) { Companions(s), s.collision_rule = CollisionRule::NoCopy; },
                      {{"240501_100000.XMP", "old"}}, With(AllBeside("240501_100000"), {{"240501_100000.XMP", "old"}}),
                      {}, {.copied = 1, .skips = 1, .companions = 5}},
        CompanionCase{"OverwriteReplacesTheFileUnderACompanionsName",
                      [](ImportSettings& s) { Companions(s), s.collision_rule = CollisionRule::Overwrite; },
                      {{"240501_100000.XMP", "old"}}, AllBeside("240501_100000"), {},
                      {.copied = 1, .companions = 6}},
        // Deleting sources, a file whose picture may exist nowhere else is never replaced: that
        // companion is skipped and stays on the card; the others leave it with their shot.
        CompanionCase{"OverwriteWhileDeletingKeepsAnotherFileAndTheCompanionsSource",
                      [](ImportSettings& s) {
                          Companions(s), s.collision_rule = CollisionRule::Overwrite, s.b_deleteok = true;
                      },
                      {{"240501_100000.XMP", "old"}},
                      With(AllBeside("240501_100000"), {{"240501_100000.XMP", "old"}}),
                      {{"IMG_0001.XMP", "xmp"}, {"IMG_0099.XMP", "lone"}},
                      {.copied = 1, .deleted = 6, .skips = 1, .companions = 5}},
        CompanionCase{"DeletingTakesTheCompanionsOffTheCardWithTheirShot",
                      [](ImportSettings& s) { Companions(s), s.b_deleteok = true; }, {}, AllBeside("240501_100000"),
                      {{"IMG_0099.XMP", "lone"}}, {.copied = 1, .deleted = 7, .companions = 6}},
        // The shot skipped by its content stays on the card, and so do its companions.
        CompanionCase{"AShotAlreadyThereKeepsItsCompanionsOnTheCard",
                      [](ImportSettings& s) { Companions(s), s.m_SMARTREPLACE = true, s.b_deleteok = true; },
                      AllBeside("240501_100000"), AllBeside("240501_100000"), kCard, {.skips = 1}},
        // On the list, a voice memo beside a shot is its companion; the sidecar without a shot is a
        // file of its own, named by its own file time as before.
        CompanionCase{"ACompanionOnTheListStillFollowsItsShotAndALoneOneIsAFileOfItsOwn",
                      [](ImportSettings& s) { Companions(s), s.m_extensions = {"JPG", "WAV", "XMP"}; }, {},
                      With(AllBeside("240501_100000"), {{"240501_110000.XMP", "lone"}}), {},
                      {.copied = 2, .companions = 6}}),
    [](const ::testing::TestParamInfo<CompanionCase>& info) { return info.param.name; });

// Fails one file operation on every path that ends with a given name, while it lives.
class FailingFile : public FileFaultHook {
public:
    FailingFile(FileOperation operation, std::string name) : m_operation(operation), m_name(std::move(name)) {
        SetFileFaultHook(this);
    }
    ~FailingFile() override { SetFileFaultHook(nullptr); }
    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;

    int FaultFor(FileOperation operation, const std::string& path) override {
        return operation == m_operation && path.ends_with(m_name) ? EIO : 0;
    }

private:
    FileOperation m_operation;
    std::string m_name;
};

// A shot whose copy fails takes none of its companions along, and nothing leaves the card.
TEST_F(CompanionTest, AFailedShotTakesNoCompanionAlong) {
    DeleteWithCompanions();
    {
        const FailingFile failing(FileOperation::Read, "/IMG_0001.JPG");
        Run();
    }
    EXPECT_EQ(TagFiles(Out(), m_bytes, "?"), Contents{});
    EXPECT_EQ(TagFiles(Card(), m_bytes, "?"), kCard);
    EXPECT_EQ(Summary(), (SummaryCounts{.errors = 1}));
}

// A shot's copy that cannot be made writable counts as failed: its companions do not follow it.
TEST_F(CompanionTest, AShotThatFailsAfterItsCopyTakesNoCompanionAlong) {
    DeleteWithCompanions();
    {
        const FailingFile failing(FileOperation::StatusWrite, "/240501_100000.JPG");
        Run();
    }
    EXPECT_EQ(TagFiles(Out(), m_bytes, "?"), (Contents{{"240501_100000.JPG", "jpg"}}));
    EXPECT_EQ(TagFiles(Card(), m_bytes, "?"), kCard);
    EXPECT_EQ(Summary(), (SummaryCounts{.errors = 1}));
}

// A companion's copy that does not read back equal keeps its source on the card, although its shot
// and the other companions leave it.
TEST_F(CompanionTest, ACompanionLeavesTheCardOnlyOnceItsOwnCopyIsVerified) {
    DeleteWithCompanions();
    {
        const FailingFile failing(FileOperation::ReadBack, "/240501_100000.XMP");
        Run();
    }
    EXPECT_EQ(TagFiles(Card(), m_bytes, "?"), (Contents{{"IMG_0001.XMP", "xmp"}, {"IMG_0099.XMP", "lone"}}));
    EXPECT_EQ(TagFiles(Out(), m_bytes, "?"), Without(AllBeside("240501_100000"), "240501_100000.XMP"));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .deleted = 6, .errors = 1, .companions = 5}));
}

// A picture protected in the camera stays on the card after its copy, and so do its companions.
TEST_F(CompanionTest, CompanionsOfAProtectedShotStayOnTheCard) {
    DeleteWithCompanions();
    std::filesystem::permissions(Card() + "IMG_0001.JPG", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    Run();
    EXPECT_EQ(TagFiles(Out(), m_bytes, "?"), AllBeside("240501_100000"));
    EXPECT_EQ(TagFiles(Card(), m_bytes, "?"), kCard);
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .companions = 6}));
}

// A RAW and its JPEG share a name; the RAW's editor sidecar goes with the RAW, and the pair and its
// companions take the first serial number free for every one of them.
TEST_F(CompanionTest, APairAndItsCompanionsShareOneSerialNumber) {
    ImportSettings& s = m_input.settings;
    s.m_extensions = {"JPG", "CR3"};
    s.collision_rule = CollisionRule::AddSerial;
    s.b_media_info = true;
    s.b_companions = true;
    mkcard::ExifSpec exif;
    exif.dateTimeOriginal = mkcard::Tag(kShot);
    const std::vector<uint8_t> raw = mkcard::MakeCr3(exif, 7);
    ASSERT_TRUE(mkcard::WriteBytes(Card() + "IMG_0001.CR3", raw, mkcard::LocalTimeOf(kLater)));
    m_bytes["cr3"] = std::string(raw.begin(), raw.end());
    m_bytes["cxmp"] = "cr3 sidecar";
    ASSERT_TRUE(WriteTextFile(Card() + "IMG_0001.CR3.xmp", m_bytes["cxmp"]));
    // Free for the JPEG at 01, taken for the RAW's sidecar there.
    ASSERT_TRUE(WriteTextFile(Out() + "240501_100000.JPG", m_bytes["old"]));
    ASSERT_TRUE(WriteTextFile(Out() + "240501_100000_01.CR3.xmp", m_bytes["old"]));

    Run();

    EXPECT_EQ(TagFiles(Out(), m_bytes, "?"),
              With(AllBeside("240501_100000_02"), {{"240501_100000.JPG", "old"},
                                                   {"240501_100000_01.CR3.xmp", "old"},
                                                   {"240501_100000_02.CR3", "cr3"},
                                                   {"240501_100000_02.CR3.xmp", "cxmp"}}));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 2, .serials = 2, .companions = 7}));
}

}  // namespace
}  // namespace kalvo::test
