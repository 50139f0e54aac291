/*
 * Checks what happens when an imported file meets a name that is already taken. The tests build on
 * each other: first the byte comparison of two files, then the search for a free serial number,
 * then ResolveCollision, which turns the settings and the state of the folders into a copy, a new
 * name or a skip. The collision tests go through an Import helper that really writes each result,
 * and their settings, counters and folders last for the whole test, so the order of the imports
 * decides the names that are expected.
 */
#include "engine/copy/copy_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pending_copy.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

// Most imports ask for this one name, which is what makes them collide. A serial goes before the
// dot: the second file becomes 050315_221202_01.JPG.
constexpr const char* kShot = "050315_221202.JPG";

TEST(SameContentTest, Table) {
    // Sizes are built around 64 KiB: big has 3 * 65536 + 123 = 196731 bytes, and the changed byte
    // at offset 65541 lies in its second block, so a comparison that stopped after the first would
    // miss it.
    const size_t block = 1 << 16;
    std::string big(3 * block + 123, 'p');
    std::string bigChanged = big;
    bigChanged[block + 5] = 'q';
    // An exact multiple of the block leaves no partial block at the end, the case where
    // end-of-file handling can go wrong.
    std::string twoBlocks(2 * block, 'b');
    const struct {
        const char* label;
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {"equal", "picture", "picture", true},
        {"both empty", "", "", true},
        {"last byte differs", "picture", "picturf", false},
        {"first byte differs", "picture", "Picture", false},
        {"sizes differ", "picture", "picture!", false},
        {"equal over several blocks", big, big, true},
        {"differ in the second block", big, bigChanged, false},
        {"equal, exactly two blocks", twoBlocks, twoBlocks, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        ASSERT_TRUE(WriteTextFile(dir / "a", c.a));
        ASSERT_TRUE(WriteTextFile(dir / "b", c.b));
        EXPECT_EQ(SameContent(dir / "a", dir / "b"), c.same);
    }
}

TEST(SameContentTest, UnreadableFilesAreNotTheSame) {
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir / "a", "x"));
    // Writing a file inside each is what makes f1 and f2 folders. They exist and hold alike files,
    // yet a folder cannot be read as content.
    ASSERT_TRUE(WriteTextFile(dir / "f1/x", ""));
    ASSERT_TRUE(WriteTextFile(dir / "f2/x", ""));
    EXPECT_FALSE(SameContent(dir / "a", dir / "missing"));
    // Two failed reads must not count as a match, because under the smart setting a match means
    // that the picture is not copied.
    EXPECT_FALSE(SameContent(dir / "missing", dir / "missing"));
    EXPECT_FALSE(SameContent(dir / "f1", dir / "f2"));
    EXPECT_TRUE(SameContent(dir / "a", dir / "a"));
}

class NextSerialNameTest : public ::testing::Test {
protected:
    // The assertion ends only this helper, not the test that called it; the test runs on and is
    // reported as failed.
    void Put(const std::string& name, const std::string& content = "x") {
        ASSERT_TRUE(WriteTextFile(m_dir / name, content));
    }
    TempDir m_dir;
};

TEST_F(NextSerialNameTest, DigitsAreClampedToOneThroughNine) {
    const struct {
        int column;
        const char* expected;
    } cases[] = {
        {-5, "x_1.JPG"},        {0, "x_1.JPG"},          {1, "x_1.JPG"},          {2, "x_01.JPG"},
        {9, "x_000000001.JPG"}, {10, "x_000000001.JPG"}, {12, "x_000000001.JPG"},
    };
    Put("x.JPG");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Set anew for each case, because NextSerialName writes its result into the path. No
        // numbered file is ever created here, so number 1 stays free and only the digit count
        // varies.
        std::string path = m_dir / "x.JPG";
        EXPECT_EQ(NextSerialName(path, "_", c.column, ContentTest::Off), SerialOutcome::Found);
        EXPECT_EQ(path, m_dir / c.expected);
    }
}

TEST_F(NextSerialNameTest, FillsTheFirstGapWithTheSeparatorAsGiven) {
    Put("x.JPG");
    Put("x_01.JPG");
    Put("x_03.JPG");
    std::string path = m_dir / "x.JPG";
    // 01 and 03 are taken, so the search stops at 02 rather than going on after the highest
    // number.
    EXPECT_EQ(NextSerialName(path, "_", 2, ContentTest::Off), SerialOutcome::Found);
    EXPECT_EQ(path, m_dir / "x_02.JPG");

    path = m_dir / "x.JPG";
    // The separator is inserted as it stands, and the dot inside it does not disturb where the
    // extension begins.
    EXPECT_EQ(NextSerialName(path, " no.", 3, ContentTest::Off), SerialOutcome::Found);
    EXPECT_EQ(path, m_dir / "x no.001.JPG");
}

TEST_F(NextSerialNameTest, NoneWhenEveryNumberIsTakenOrThereIsNoDot) {
    Put("x.JPG", "unnumbered");
    // With one digit, 1 to 9 are all the numbers there are. Each file has its own content, so the
    // content test below finds no twin and the answer stays None rather than Duplicate.
    for (int k = 1; k <= 9; ++k) Put("x_" + std::to_string(k) + ".JPG", std::to_string(k));
    std::string path = m_dir / "x.JPG";
    EXPECT_EQ(NextSerialName(path, "_", 1, ContentTest::Off), SerialOutcome::None);
    EXPECT_EQ(path, m_dir / "x.JPG");
    EXPECT_EQ(NextSerialName(path, "_", 1, ContentTest::On), SerialOutcome::None);

    // Without a dot there is no place to insert a number, so the path comes back unchanged.
    path = m_dir / "name";
    EXPECT_EQ(NextSerialName(path, "_", 2, ContentTest::Off), SerialOutcome::None);
    EXPECT_EQ(path, m_dir / "name");
}

TEST_F(NextSerialNameTest, ContentTestFindsAnIdenticalNumberedCopyOfTheUnnumberedFile) {
    Put("x.JPG", "a");
    Put("x_01.JPG", "b");
    Put("x_02.JPG", "a");
    std::string path = m_dir / "x.JPG";
    // x_02.JPG has the bytes of x.JPG. Duplicate leaves the path alone, so the next call starts
    // from x.JPG again without a reset; with the content test off it passes 01 and 02 and takes
    // 03.
    EXPECT_EQ(NextSerialName(path, "_", 2, ContentTest::On), SerialOutcome::Duplicate);
    EXPECT_EQ(path, m_dir / "x.JPG");
    EXPECT_EQ(NextSerialName(path, "_", 2, ContentTest::Off), SerialOutcome::Found);
    EXPECT_EQ(path, m_dir / "x_03.JPG");
}

// Imports files one at a time as the copy worker does: resolve, then copy (and write a thumbnail)
// when told to, so later files collide with earlier ones.
class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set explicitly, so that tests which name no rule do not depend on the default.
        m_settings.collision_rule = CollisionRule::Overwrite;
        ASSERT_TRUE(CreateFolder(m_dir / "card"));
        ASSERT_TRUE(CreateFolder(m_dir / "out"));
        ASSERT_TRUE(CreateFolder(m_dir / "thumbs"));
    }

    struct Result {
        std::string name;       // the destination's name, or "skip"
        std::string thumbName;  // the thumbnail's name after resolving
    };

    // Returns the names that ResolveCollision settled on. It changes dest and thumb in place, and
    // the copy and the thumbnail are then written under those names, which makes them obstacles
    // for the next import.
    Result Import(const std::string& content, const std::string& newName = kShot,
                  FileKind kind = FileKind::Jpeg) {
        // The counter gives each import a source file of its own, so importing the same content
        // twice still compares two separate files.
        std::string source = m_dir / ("card/" + std::to_string(m_sources++) + ".src");
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(WriteTextFile(source, content));
        std::string dest = m_dir / ("out/" + newName);
        std::string thumb = m_dir / ("thumbs/" + newName);
        CollisionOutcome outcome = ResolveCollision(source, dest, thumb, kind, m_settings, m_stats);
        // Filled in before the skip is handled, so that a test can also see the thumbnail path of
        // a skipped file.
        Result result{"skip", thumb.substr(thumb.rfind('/') + 1)};
        if (outcome == CollisionOutcome::Skip) return result;
        EXPECT_TRUE(CopyFile(source, dest, FlushMode::None));
        if (m_settings.b_thumb && kind == FileKind::Jpeg) {
            EXPECT_TRUE(WriteTextFile(thumb, "thumb of " + content));
        }
        result.name = dest.substr(dest.rfind('/') + 1);
        return result;
    }

    std::string Out(const std::string& name) const { return ReadTextFile(m_dir / ("out/" + name)); }

    TempDir m_dir;
    ImportSettings m_settings;
    ImportStats m_stats;
    int m_sources = 0;
};

TEST_F(CollisionTest, SerialRuleNumbersPicturesOfTheSameSecond) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    EXPECT_EQ(Import("one").name, "050315_221202.JPG");
    EXPECT_EQ(Import("two").name, "050315_221202_01.JPG");
    EXPECT_EQ(Import("three").name, "050315_221202_02.JPG");
    // Three imports but a count of two: the first kept its name and used no number.
    EXPECT_EQ(m_stats.serialCount, 2u);
    EXPECT_EQ(Out("050315_221202.JPG"), "one");
    EXPECT_EQ(Out("050315_221202_02.JPG"), "three");
}

TEST_F(CollisionTest, AlwaysNumberNeverUsesTheUnnumberedName) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_ALWAYSSN = true;
    // The folder is empty, yet the first file is numbered already, so all three imports count as
    // serials.
    EXPECT_EQ(Import("one").name, "050315_221202_01.JPG");
    EXPECT_EQ(Import("two").name, "050315_221202_02.JPG");
    EXPECT_EQ(Import("three").name, "050315_221202_03.JPG");
    EXPECT_EQ(m_stats.serialCount, 3u);
    EXPECT_FALSE(PathExists(m_dir / "out/050315_221202.JPG"));
}

TEST_F(CollisionTest, EleventhPictureOfOneSecondIsSkippedWithOneDigit) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_serialColumn = 1;
    // One digit gives room for ten files: shot 0 takes the plain name and shots 1 to 9 take _1 to
    // _9. The eleventh is skipped, and a skip does not add to serialCount.
    for (int i = 0; i < 10; ++i) ASSERT_NE(Import("shot " + std::to_string(i)).name, "skip");
    EXPECT_EQ(Out("050315_221202_9.JPG"), "shot 9");
    EXPECT_EQ(Import("shot 10").name, "skip");
    EXPECT_EQ(m_stats.serialCount, 9u);
}

TEST_F(CollisionTest, SmartSerialReimportSkipsWhatIsThereAndRenumbersNumberedShots) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_SMARTREPLACE = true;
    ASSERT_EQ(Import("first").name, kShot);
    ASSERT_EQ(Import("second").name, "050315_221202_01.JPG");

    // Fresh counters over the same folders stand for a second run over a library that is already
    // filled.
    m_stats = ImportStats{};
    EXPECT_EQ(Import("first").name, "skip");
    // Compared with the unnumbered file only, so the second shot comes again under a new number.
    EXPECT_EQ(Import("second").name, "050315_221202_02.JPG");
    EXPECT_EQ(m_stats.serialCount, 1u);
}

TEST_F(CollisionTest, SmartSerialReplacesAnUnnumberedFileThatHasANumberedTwin) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_SMARTREPLACE = true;
    ASSERT_TRUE(WriteTextFile(m_dir / "out/050315_221202.JPG", "old"));
    // The numbered twin holds the same bytes as the plain file, so replacing the plain one loses
    // nothing: "old" survives under _01.
    ASSERT_TRUE(WriteTextFile(m_dir / "out/050315_221202_01.JPG", "old"));
    EXPECT_EQ(Import("new").name, kShot);
    EXPECT_EQ(m_stats.serialCount, 0u);
    EXPECT_EQ(Out("050315_221202.JPG"), "new");
    EXPECT_EQ(Out("050315_221202_01.JPG"), "old");
}

TEST_F(CollisionTest, OverwriteRuleReplacesUnlessSmartFindsTheSameContent) {
    ASSERT_EQ(Import("old").name, kShot);
    EXPECT_EQ(Import("new").name, kShot);
    EXPECT_EQ(Out(kShot), "new");

    m_settings.m_SMARTREPLACE = true;
    m_settings.collision_rule = CollisionRule::Overwrite;
    // With the smart setting the rule is applied only to differing content: "new" is already there
    // and is skipped, while "newer" replaces it.
    EXPECT_EQ(Import("new").name, "skip");
    EXPECT_EQ(Import("newer").name, kShot);
    EXPECT_EQ(Out(kShot), "newer");
    EXPECT_EQ(m_stats.serialCount, 0u);
}

TEST_F(CollisionTest, DoNotCopySkipsEveryCollision) {
    m_settings.collision_rule = CollisionRule::NoCopy;
    ASSERT_EQ(Import("old").name, kShot);
    // Neither the content nor the smart setting may matter under this rule. Had any of the four
    // imports been copied over the first, the final check could read "different".
    for (bool smart : {false, true}) {
        for (const char* content : {"old", "different"}) {
            SCOPED_TRACE(testing::Message() << "smart " << smart << ", " << content);
            m_settings.m_SMARTREPLACE = smart;
            EXPECT_EQ(Import(content).name, "skip");
        }
    }
    EXPECT_EQ(Out(kShot), "old");
}

TEST_F(CollisionTest, ThumbnailOfANumberedPictureIsNumberedWhenItsPathIsTaken) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.b_thumb = true;
    Result first = Import("one");
    EXPECT_EQ(first.thumbName, kShot);
    // The first import left both a picture and a thumbnail under the plain name, so each path is
    // numbered, and each has its own counter.
    Result second = Import("two");
    EXPECT_EQ(second.name, "050315_221202_01.JPG");
    EXPECT_EQ(second.thumbName, "050315_221202_01.JPG");
    EXPECT_EQ(m_stats.thumbSerialCount, 1u);
    EXPECT_EQ(m_stats.serialCount, 1u);
}

TEST_F(CollisionTest, ThumbnailIsNumberedAlwaysWithAlwaysNumber) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_ALWAYSSN = true;
    m_settings.b_thumb = true;
    // The thumbs folder is empty here, so the number comes from the setting and not from a
    // collision.
    EXPECT_EQ(Import("one").thumbName, "050315_221202_01.JPG");
    EXPECT_EQ(m_stats.thumbSerialCount, 1u);
}

TEST_F(CollisionTest, SmartThumbnailWithAnIdenticalNumberedTwinReplacesTheUnnumberedOne) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_SMARTREPLACE = true;
    m_settings.b_thumb = true;
    ASSERT_TRUE(WriteTextFile(m_dir / "thumbs/050315_221202.JPG", "t"));
    // Only the thumbnail side has files in the way; the picture's own name is free and stays
    // plain. The twin lets the thumbnail keep its name too, and nothing is counted.
    ASSERT_TRUE(WriteTextFile(m_dir / "thumbs/050315_221202_01.JPG", "t"));
    Result result = Import("one");
    EXPECT_EQ(result.name, kShot);
    EXPECT_EQ(result.thumbName, kShot);
    EXPECT_EQ(m_stats.thumbSerialCount, 0u);
}

TEST_F(CollisionTest, ThumbnailPathIsLeftAloneWhereNoThumbnailIsMade) {
    // Both thumbnail names are occupied beforehand, so a wrongly numbered thumbnail path would
    // show up as a changed name.
    ASSERT_TRUE(WriteTextFile(m_dir / "thumbs/050315_221202.JPG", "t"));
    ASSERT_TRUE(WriteTextFile(m_dir / "thumbs/050315_221202.MOV", "t"));
    ASSERT_TRUE(WriteTextFile(m_dir / "out/050315_221202.MOV", "movie"));
    const struct {
        const char* label;
        bool serial;
        bool thumb;
        FileKind kind;
        const char* newName;
    } cases[] = {
        {"thumbnails off", true, false, FileKind::Jpeg, kShot},
        {"a movie is numbered but has no thumbnail", true, true, FileKind::Mov, "050315_221202.MOV"},
        {"without the serial rule a thumbnail replaces", false, true, FileKind::Jpeg, kShot},
    };
    // Files stay from case to case: the third one overwrites the picture that the first one wrote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_settings.collision_rule = c.serial ? CollisionRule::AddSerial : CollisionRule::Overwrite;
        m_settings.b_thumb = c.thumb;
        EXPECT_EQ(Import("x", c.newName, c.kind).thumbName, c.newName);
    }
    EXPECT_EQ(m_stats.thumbSerialCount, 0u);
    // Shows that the movie itself did collide and was numbered, so its untouched thumbnail path is
    // not just the result of a free name.
    EXPECT_TRUE(PathExists(m_dir / "out/050315_221202_01.MOV"));
}

TEST_F(CollisionTest, SkippedFileLeavesItsThumbnailPathAlone) {
    m_settings.collision_rule = CollisionRule::AddSerial;
    m_settings.m_SMARTREPLACE = true;
    m_settings.b_thumb = true;
    ASSERT_EQ(Import("one").name, kShot);
    // The thumbnail from the first import is in place by now, so numbering it for a skipped file
    // would show in the name or in the counter.
    Result again = Import("one");
    EXPECT_EQ(again.name, "skip");
    EXPECT_EQ(again.thumbName, kShot);
    EXPECT_EQ(m_stats.thumbSerialCount, 0u);
}

}  // namespace
}  // namespace kalvo
