// Importing a folder again: the collision rules and smart copy as real runs decide them, and which
// sources a deleting run takes away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "support/picture_check.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// The names follow from the capture times: 2006:05:01 10:00:05 becomes 060501_100005. The tests
// compare this list with == against the folder listing, so its order counts.
const std::vector<std::string> kFirstImport = {"060501_100000.JPG", "060501_100005.JPG", "060501_100009.JPG",
                                               "060501_100100.MOV"};

// Gives every test a fresh sandbox with three pictures and a movie, all of different seconds, so
// that a first import has no collisions among its own files.
class CliCollision : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteSmallPicture(m_box / "in/A.JPG", {"2006:05:01 10:00:00", 1}));
        ASSERT_TRUE(WriteSmallPicture(m_box / "in/B.JPG", {"2006:05:01 10:00:05", 2}));
        ASSERT_TRUE(WriteSmallPicture(m_box / "in/C.JPG", {"2006:05:01 10:00:09", 3}));
        ASSERT_TRUE(WriteSmallMovie(m_box / "in/M.MOV", "2006:05:01 10:01:00"));
    }

    // Appends the extra options to a fixed command line with detection off. The caller checks the
    // exit code.
    ChildOutcome Import(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"-autodetect", "off", "-indir", m_box / "in/", "-outdir", m_box / "out/"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return m_box.Run(arguments);
    }

    CliSandbox m_box;
};

// Every case starts from an empty library: import once, alter one copy, import again with the
// case's options, then compare names, summary and the altered bytes.
TEST_F(CliCollision, SecondImportFollowsTheChosenRule) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> newFiles;
        std::vector<const char*> summary;
    };
    // Before the second import B's copy in the library was changed; smart copy tells it apart.
    const Case cases[] = {
        {"do not copy (the default)", {}, {}, {"正常0個", "\nスキップ4個"}},
        {"serial number",
         {"-ow_addsn"},
         {"060501_100000_01.JPG", "060501_100005_01.JPG", "060501_100009_01.JPG", "060501_100100_01.MOV"},
         {"正常4個", "同名のためシリアル番号付加4個"}},
        {"serial number, smart", {"-ow_addsn", "-smartcopy", "on"}, {"060501_100005_01.JPG"}, {"正常1個", "\nスキップ3個"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_box / "out");
        ASSERT_EQ(Import({}).exitCode, 0);
        ASSERT_EQ(FilesUnder(m_box / "out"), kFirstImport);
        const std::string changed = m_box / "out/060501_100005.JPG";
        // The same date with a different last value, 9 instead of 2, keeps the name and changes
        // the content. Smart copy therefore skips three files and adds one.
        ASSERT_TRUE(WriteSmallPicture(changed, {"2006:05:01 10:00:05", 9}));
        // Taken after the change and before the second import, so the last check shows whether
        // that import touched the file.
        const std::vector<uint8_t> changedBytes = FileBytes(changed);

        ChildOutcome run = Import(c.options);

        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> expected = kFirstImport;
        expected.insert(expected.end(), c.newFiles.begin(), c.newFiles.end());
        // The new names are appended after the first four, so the order is left out of the
        // comparison. The plain serial rule gives 4 + 4 = 8 files, the smart one 4 + 1 = 5.
        EXPECT_THAT(FilesUnder(m_box / "out"), UnorderedElementsAreArray(expected));
        for (const char* part : c.summary) EXPECT_THAT(run.out, HasSubstr(part));
        EXPECT_EQ(FileBytes(changed), changedBytes) << "a collision never replaces the library's file";
    }
}

// Mode 0444 is what protects B here. It is still copied, so the summary counts 4 copies but 3
// deletions, and keeping it is no error: the exit code stays 0.
TEST_F(CliCollision, DeletingRunKeepsProtectedSources) {
    ASSERT_EQ(chmod((m_box / "in/B.JPG").c_str(), 0444), 0);

    ChildOutcome run = Import({"-deleteorg", "on"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesUnder(m_box / "out"), kFirstImport);
    EXPECT_EQ(FilesUnder(m_box / "in"), std::vector<std::string>{"B.JPG"});
    EXPECT_THAT(run.out, HasSubstr("正常4個 元ファイル削除3個"));
    // The protection belongs to the card, not to the library's copy.
    struct stat copy {};
    ASSERT_EQ(stat((m_box / "out/060501_100005.JPG").c_str(), &copy), 0);
    EXPECT_NE(copy.st_mode & S_IWUSR, 0u);
}

}  // namespace
}  // namespace kalvo::test
