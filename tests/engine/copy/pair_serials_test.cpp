#include "engine/copy/pair_serials.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

// One RAW+JPEG pair of one shot, both planned as out/D.*; what stands in the library beforehand, the
// rule, and what each file is decided to, in file order.
struct PairSerialCase {
    const char* name;
    std::function<void(ImportSettings&)> rule;
    std::vector<std::pair<std::string, std::string>> before;  // library file -> bytes ("raw"/"jpg": the pair's own)
    std::vector<std::pair<CollisionOutcome, std::string>> decided;
    int serials;
};

class PairSerialsTest : public ::testing::Test {
protected:
    PairSerialsTest() {
        for (const char* name : {"IMG_0001.CR3", "IMG_0001.JPG"}) {
            FileEntry entry;
            entry.sourceFolder = m_dir / "card/";
            entry.sourceName = name;
            entry.destFolder = m_dir / "out/";
            entry.newFileName = std::string("D") + (entry.sourceName.ends_with(".JPG") ? ".JPG" : ".CR3");
            entry.pairKey = m_dir / "card/IMG_0001.CR3";
            entry.kind = entry.sourceName.ends_with(".JPG") ? FileKind::Jpeg : FileKind::Other;
            EXPECT_TRUE(WriteTextFile(entry.SourcePath(), BytesOf(entry.sourceName)));
            m_files.Append(entry);
        }
        m_settings.collision_rule = CollisionRule::AddSerial;
    }

    static std::string BytesOf(const std::string& name) { return name.ends_with(".JPG") ? "jpg" : "raw"; }

    // Decides file `index` and returns its outcome, with `dest` the name it was given.
    CollisionOutcome Decide(PairSerials& pairs, size_t index, std::string& dest, ImportStats& stats) {
        const FileEntry entry = m_files.Entry(index);
        dest = entry.DestPath();
        std::string thumb;
        DecisionBasis basis;
        return pairs.Resolve(entry, entry.SourcePath(), dest, thumb, m_settings, stats, basis);
    }

    TempDir m_dir;
    FileList m_files;
    ImportSettings m_settings;
};

TEST_F(PairSerialsTest, ThePairTakesTheFirstNumberFreeForBothOfItsFiles) {
    const PairSerialCase cases[] = {
        {"NothingInTheWay", [](ImportSettings&) {}, {},
         {{CollisionOutcome::Copy, "D.CR3"}, {CollisionOutcome::Copy, "D.JPG"}}, 0},
        {"AnotherCamerasPictureUnderTheJpegsName", [](ImportSettings&) {}, {{"D.JPG", "other"}},
         {{CollisionOutcome::Copy, "D_01.CR3"}, {CollisionOutcome::Copy, "D_01.JPG"}}, 2},
        {"EveryNumberTakenForOneOfThem", [](ImportSettings& s) { s.m_serialColumn = 1; },
         {{"D.JPG", "other"}, {"D_1.JPG", "other"}, {"D_2.JPG", "other"}, {"D_3.JPG", "other"},
          {"D_4.JPG", "other"}, {"D_5.JPG", "other"}, {"D_6.JPG", "other"}, {"D_7.JPG", "other"},
          {"D_8.JPG", "other"}, {"D_9.JPG", "other"}},
         {{CollisionOutcome::Skip, "D.CR3"}, {CollisionOutcome::Skip, "D.JPG"}}, 0},
        {"SmartCopyFindsThePicturesOwnCopy", [](ImportSettings& s) { s.m_SMARTREPLACE = true; },
         {{"D.JPG", "jpg"}}, {{CollisionOutcome::Copy, "D.CR3"}, {CollisionOutcome::Skip, "D.JPG"}}, 0},
        // Only the unnumbered name is compared, as the rule does for a file alone.
        {"SmartCopyComparesTheUnnumberedNameOnly", [](ImportSettings& s) { s.m_SMARTREPLACE = true; },
         {{"D.JPG", "other"}, {"D_01.JPG", "jpg"}},
         {{CollisionOutcome::Copy, "D_02.CR3"}, {CollisionOutcome::Copy, "D_02.JPG"}}, 2},
        {"AlwaysNumbered", [](ImportSettings& s) { s.m_ALWAYSSN = true; }, {},
         {{CollisionOutcome::Copy, "D_01.CR3"}, {CollisionOutcome::Copy, "D_01.JPG"}}, 2},
    };
    for (const PairSerialCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir library;
        for (size_t i = 0; i < m_files.Count(); ++i) {
            FileEntry entry = m_files.Entry(i);
            entry.destFolder = library / "out/";
            m_files.SetEntry(i, entry);
        }
        ImportSettings defaults = m_settings;
        c.rule(m_settings);
        for (const auto& [name, bytes] : c.before) ASSERT_TRUE(WriteTextFile(library / ("out/" + name), bytes));
        PairSerials pairs(m_files);
        ImportStats stats;
        for (size_t i = 0; i < c.decided.size(); ++i) {
            std::string dest;
            EXPECT_EQ(Decide(pairs, i, dest, stats), c.decided[i].first) << i;
            EXPECT_EQ(dest, library / ("out/" + c.decided[i].second));
        }
        EXPECT_EQ(stats.serialCount, c.serials);
        m_settings = defaults;
    }
}

// Another program took the JPEG's name after the pair chose its number: the JPEG is decided by the
// rule on its own, since keeping the pair together never outweighs a file already there.
TEST_F(PairSerialsTest, ANameTakenAfterThePairChoseItIsDecidedByTheRuleAlone) {
    PairSerials pairs(m_files);
    ImportStats stats;
    std::string dest;
    ASSERT_EQ(Decide(pairs, 0, dest, stats), CollisionOutcome::Copy);
    EXPECT_EQ(dest, m_dir / "out/D.CR3");
    ASSERT_TRUE(WriteTextFile(m_dir / "out/D.JPG", "another program's"));
    EXPECT_EQ(Decide(pairs, 1, dest, stats), CollisionOutcome::Copy);
    EXPECT_EQ(dest, m_dir / "out/D_01.JPG");
}

}  // namespace
}  // namespace kalvo
