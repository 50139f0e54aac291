/*
 * Checks how name patterns turn into file and folder names. The first tests call ExpandNamePattern
 * directly with a shooting time, an import time and source texts; the later ones run
 * NameCollectedFile, which fills the names and folders of a FileEntry from four patterns. Calendar
 * codes print local time, so the fixtures set Japan's zone before each such test. The pictures
 * folder tests also change environment variables, which their fixture puts back afterwards.
 */
#include "engine/naming/name_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/naming/file_namer.h"
#include "engine/naming/jst_time.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

using test::Jst;

class NamePatternTest : public test::JstTest {};

// One row of a pattern table; the import time and the source texts are the same for all rows of a
// test and stand in its loop.
struct PatternCase {
    const char* pattern;
    int64_t shootingTime;
    const char* expected;
};

// A time of -1 means no time: date digits print as zeros, hour, minute and second as -1, weekdays
// as nothing. INT64_MIN prints the same way, but -2 is a real time, 08:59:58 on 1970-01-01 in
// Japan. An unknown code stays as written, while a lone % or %a at the end is dropped. In "%aa"
// the first a is the prefix and the second an unknown code, so "%a" is left.
TEST_F(NamePatternTest, CodesPrintTheShootingTimeAndTheInputs) {
    const int64_t shot = Jst(2005, 3, 15, 22, 12, 2);  // a Tuesday
    const int64_t monday = Jst(2005, 3, 14, 8, 5, 9);
    const PatternCase cases[] = {
        {"%y%m%d_%H%M%S", shot, "050315_221202"},
        {"%Y-%m-%d %H.%M.%S", monday, "2005-03-14 08.05.09"},
        {"%w%W", monday, "Mon月"},
        {"%w%W", Jst(2005, 3, 13, 0, 0, 0), "Sun日"},
        {"%w%W", Jst(2005, 3, 19, 23, 59, 59), "Sat土"},
        {"%k_%l", shot, "NIKON_E-300"},
        {"%o", shot, "DSC00001"},
        {"%e.%E", shot, "jpeg.JPEG"},
        {"%c", shot, "007"},
        {"100%%", shot, "100%"},
        {"50%", shot, "50"},
        {"%Z%x%1", shot, "%Z%x%1"},
        {"a%", shot, "a"},
        {"x%a", shot, "x"},
        {"%aa", shot, "%a"},
        {"写真%Y年", shot, "写真2005年"},
        {"", shot, ""},
        {"%Y-%m-%d %H.%M.%S", -1, "0000-00-00 -1.-1.-1"},
        {"[%w%W%g%y]", -1, "[0000]"},
        {"%Y-%m-%d %H.%M.%S %w", -2, "1970-01-01 08.59.58 Thu"},
        {"%Y-%m-%d %H.%M.%S %w%W", Jst(1926, 12, 25, 10, 30, 0), "1926-12-25 10.30.00 Sat土"},
        {"%Y-%m-%d %H.%M.%S", Jst(1969, 12, 31, 23, 59, 59), "1969-12-31 23.59.59"},
        {"[%Y%H%w]", INT64_MIN, "[0000-1]"},
        {"%Y%m%d", Jst(12345, 1, 2, 0, 0, 0), "123450102"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(
            ExpandNamePattern(c.pattern, c.shootingTime, 0, "DSC00001", "NIKON", "E-300", "JpEg", 7, ""),
            c.expected);
    }
}

// The two times differ in every field, so a code that took the wrong one would show. After the
// prefix, %o prints nothing, while maker, model, extension and counter print as usual. An unknown
// code loses the prefix: "%a%%aZ" gives "%" and then "%Z".
TEST_F(NamePatternTest, ImportTimePrefixPrintsTheImportTimeAndNoSourceText) {
    const int64_t shot = Jst(2005, 3, 15, 22, 12, 2);
    const int64_t import = Jst(2026, 12, 24, 6, 7, 8);  // a Thursday
    const PatternCase cases[] = {
        {"%aY%am%ad_%aH%aM%aS", shot, "20261224_060708"},
        {"%aw%aW%ag", shot, "Thu木38"},
        {"%Y_%aY", shot, "2005_2026"},
        {"[%ao]", shot, "[]"},
        {"%ak%al%ae%aE%ac%a%%aZ", shot, "MkMdjpgJPG042%%Z"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(ExpandNamePattern(c.pattern, c.shootingTime, import, "src", "Mk", "Md", "Jpg", 42, ""),
                  c.expected);
    }
    EXPECT_EQ(ExpandNamePattern("%aY%aH", shot, -1, "", "", "", "", 0, ""), "0000-1");
}

// Years from 1989 on count from 1988 (2005 gives 17), 1926 to 1988 count from 1925 (1988 gives
// 63), and earlier years give 0. Month and day play no part, so 1989-01-01 is already year 1 and
// all of 2019 is year 31.
TEST_F(NamePatternTest, JapaneseEraYearDependsOnTheYearAlone) {
    const struct {
        int year;
        int expected;
    } years[] = {{2005, 17}, {1988, 63}, {1989, 1}, {2019, 31}, {2125, 137}, {1926, 1}, {1925, 0}, {1800, 0}};
    for (const auto& c : years) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(JapaneseEraYear(c.year), c.expected);
    }
    const struct {
        int64_t time;
        const char* expected;
    } codes[] = {
        {Jst(1989, 1, 1, 0, 0, 0), "01"},    {Jst(1989, 12, 31, 23, 59, 59), "01"},
        {Jst(1988, 12, 31, 12, 0, 0), "63"}, {Jst(2019, 1, 1, 0, 0, 0), "31"},
        {Jst(2019, 12, 31, 0, 0, 0), "31"},  {Jst(1971, 1, 1, 0, 0, 0), "46"},
        {Jst(1926, 1, 1, 0, 0, 0), "01"},    {Jst(1925, 12, 31, 23, 59, 59), "00"},
        {Jst(1969, 7, 20, 0, 0, 0), "44"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ExpandNamePattern("%g", c.time, 0, "", "", "", "", 0, ""), c.expected);
    }
}

// The dot comes with the extension, even after an empty pattern; a pattern's dangling % is dropped
// before it is added.
TEST_F(NamePatternTest, AppendedExtensionFollowsWithADot) {
    EXPECT_EQ(ExpandNamePattern("", 0, 0, "", "", "", "", 0, "JPG"), ".JPG");
    EXPECT_EQ(ExpandNamePattern("%y", Jst(2005, 1, 1, 0, 0, 0), 0, "", "", "", "", 0, "jpg"), "05.jpg");
    EXPECT_EQ(ExpandNamePattern("x%", 0, 0, "", "", "", "", 0, "MOV"), "x.MOV");
}

// Keeps the two variables these tests change and restores them afterwards, since the environment
// is shared by every test in the process.
class PicturesFolderTest : public NamePatternTest {
protected:
    void SetUp() override {
        NamePatternTest::SetUp();
        Save("HOME", m_home);
        Save("XDG_CONFIG_HOME", m_config);
    }
    void TearDown() override {
        Restore("HOME", m_home);
        Restore("XDG_CONFIG_HOME", m_config);
    }

private:
    static void Save(const char* name, std::optional<std::string>& value) {
        // Copied into a string at once, because a later setenv or unsetenv may invalidate the
        // pointer getenv returned.
        const char* current = std::getenv(name);
        if (current) value = current;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Empty when the variable was not set, which differs from set to an empty text: Restore then
    // unsets it.
    std::optional<std::string> m_home;
    std::optional<std::string> m_config;
};

TEST_F(PicturesFolderTest, PercentPPrintsThePicturesFolder) {
    setenv("HOME", "/home/someone", 1);
    // With a config folder that does not exist, the expected path rests on HOME alone.
    setenv("XDG_CONFIG_HOME", "/nonexistent-kalvo-config", 1);
    EXPECT_EQ(ExpandNamePattern("%p/%Y/", Jst(2005, 2, 1, 0, 0, 0), 0, "", "", "", "", 0, ""),
              "/home/someone/Pictures/2005/");
}

TEST_F(PicturesFolderTest, WithoutAHomeFolderPercentPStaysInsideTheProgramFolder) {
    unsetenv("HOME");
    const std::string expanded = ExpandNamePattern("%p/", 0, 0, "", "", "", "", 0, "");
    EXPECT_EQ(expanded, ProgramFolder() + "Pictures/");
    // If %p printed nothing, the pattern's own slash would be left and name the root folder.
    EXPECT_NE(expanded, "/");
}

// The dot is not part of the result, and a name without a dot or ending in one has no extension. A
// leading dot counts like any other.
TEST(ExtensionOfTest, TakesTheTextAfterTheLastDot) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"IMG_0001.JPG", "JPG"}, {"photo.jpeg", "jpeg"}, {"a.b.mov", "mov"},
        {"photo", ""},           {"photo.", ""},         {".hidden", "hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtensionOf(c.name), c.expected);
    }
}

TEST(ApplyExtensionCaseTest, ConvertsOnlyInModesZeroAndOne) {
    EXPECT_EQ(ApplyExtensionCase("JpEg", ExtensionCase::Upper), "JPEG");
    EXPECT_EQ(ApplyExtensionCase("JpEg", ExtensionCase::Lower), "jpeg");
    EXPECT_EQ(ApplyExtensionCase("JpEg", ExtensionCase::Unchanged), "JpEg");
    // Values that are none of the three modes leave the text as it is.
    EXPECT_EQ(ApplyExtensionCase("JpEg", static_cast<ExtensionCase>(-1)), "JpEg");
    EXPECT_EQ(ApplyExtensionCase("Jpg", static_cast<ExtensionCase>(7)), "Jpg");
    // Multibyte characters pass unchanged; only ASCII letters change.
    EXPECT_EQ(ApplyExtensionCase("写真jpg", ExtensionCase::Upper), "写真JPG");
    EXPECT_EQ(ApplyExtensionCase("Ärger", ExtensionCase::Lower), "Ärger");
}

class NameCollectedFileTest : public NamePatternTest {
protected:
    // The folder is set as well as the name, because %o in a folder pattern prints the source
    // folder.
    FileEntry Entry(const std::string& name) {
        FileEntry entry;
        entry.sourceFolder = "/media/E/DCIM/100NIKON/";
        entry.sourceName = name;
        entry.shootingTime = Jst(2005, 3, 15, 22, 12, 2);
        entry.maker = "NIKON";
        entry.model = "E-300Pro";
        return entry;
    }
    // Initialized before SetUp sets the zone, which does no harm because Jst does not depend on
    // the local zone.
    const int64_t m_import = Jst(2026, 1, 2, 3, 4, 5);
};

TEST_F(NameCollectedFileTest, FillsTheFourNames) {
    // In order: file name, thumbnail name, folder, thumbnail folder. The extension is added to the
    // two names only.
    const NamePatterns patterns{"%y%m%d_%H%M%S", "t_%o", "/out/%Y%m/", "/out/thumb_out/%Y%m/"};
    FileEntry entry = Entry("DSC00001.JPG");
    NameCollectedFile(entry, m_import, patterns, ExtensionCase::Unchanged, 1);
    EXPECT_EQ(entry.newFileName, "050315_221202.JPG");
    EXPECT_EQ(entry.thumbFileName, "t_DSC00001.JPG");
    EXPECT_EQ(entry.destFolder, "/out/200503/");
    EXPECT_EQ(entry.thumbFolder, "/out/thumb_out/200503/");
}

// The case mode changes the added extension, not the codes: %E still prints JPEG in Lower mode. A
// thumbnail's extension is JPG whatever the source's, and %e in its pattern follows that, so
// photo.jpeg gives "jpg.jpg" while its folder pattern prints "jpeg". In a name %o is the source
// name without its extension; in a folder pattern it is the source folder. A source without an
// extension gets no dot.
TEST_F(NameCollectedFileTest, CaseModeAndSourceTextPerPattern) {
    const struct {
        const char* name;
        ExtensionCase mode;
        NamePatterns patterns;
        const char* newName;
        const char* thumbName;
        const char* destFolder;
    } cases[] = {
        {"DSC00001.JPG",
         ExtensionCase::Lower,
         {"%y%m%d_%H%M%S", "%o", "/o/", "/t/"},
         "050315_221202.jpg",
         "DSC00001.jpg",
         "/o/"},
        {"DSC00001.JPG", ExtensionCase::Upper, {"%o", "%o", "/o/", "/t/"}, "DSC00001.JPG", "DSC00001.JPG", "/o/"},
        {"photo.jpeg", ExtensionCase::Lower, {"%o_%E", "%e", "/o/%e/", "/t/"}, "photo_JPEG.jpeg", "jpg.jpg", "/o/jpeg/"},
        {"Clip.Mov",
         ExtensionCase::Unchanged,
         {"%o-%k-%l-%c", "%o", "/o/%k/%l/", "/t/"},
         "Clip-NIKON-E-300Pro-003.Mov",
         "Clip.JPG",
         "/o/NIKON/E-300Pro/"},
        {"README", ExtensionCase::Upper, {"%o", "%o", "/o/", "/t/"}, "README", "README.JPG", "/o/"},
        {"a.b.c.jpg", ExtensionCase::Upper, {"%o", "%o", "%o", "/t/"}, "a.b.c.JPG", "a.b.c.JPG", "/media/E/DCIM/100NIKON/"},
        {"x.jpg", ExtensionCase::Unchanged, {"", "", "", ""}, ".jpg", ".JPG", ""},
        {"x.jpg", ExtensionCase::Unchanged, {"%ay_%ao", "%ao", "/o/%aY/", "/t/"}, "26_.jpg", ".JPG", "/o/2026/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.patterns.naming);
        FileEntry entry = Entry(c.name);
        NameCollectedFile(entry, m_import, c.patterns, c.mode, 3);
        EXPECT_EQ(entry.newFileName, c.newName);
        EXPECT_EQ(entry.thumbFileName, c.thumbName);
        EXPECT_EQ(entry.destFolder, c.destFolder);
    }
}

// A folder pattern that prints nothing but separators would put the file in the current folder or
// in the root; the entry then has no folder and no path at all.
TEST_F(NameCollectedFileTest, FolderPatternsThatNameNoFolderGiveNoPath) {
    // At time -1 "%w/" shrinks to "/" and is refused, but "/o/%w/" becomes "/o//" and is kept,
    // double separator included, since it still names a folder.
    const struct {
        const char* outdir;
        int64_t time;
        const char* destFolder;
    } cases[] = {
        {"", Jst(2005, 3, 15, 22, 12, 2), ""},
        {"%ao/", Jst(2005, 3, 15, 22, 12, 2), ""},
        {"%ao%ao//", Jst(2005, 3, 15, 22, 12, 2), ""},
        {"%w/", -1, ""},
        {"/", Jst(2005, 3, 15, 22, 12, 2), ""},
        {"/o/%w/", -1, "/o//"},
        {"out/%y/", Jst(2005, 3, 15, 22, 12, 2), "out/05/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdir);
        FileEntry entry = Entry("DSC00001.JPG");
        entry.shootingTime = c.time;
        NameCollectedFile(entry, m_import, {"%o", "%o", c.outdir, c.outdir}, ExtensionCase::Unchanged, 1);
        EXPECT_EQ(entry.destFolder, c.destFolder);
        EXPECT_EQ(entry.thumbFolder, c.destFolder);
        const std::string folder = c.destFolder;
        // The path is empty rather than the bare file name, which would point into the current
        // folder.
        EXPECT_EQ(entry.DestPath(), folder.empty() ? "" : folder + "DSC00001.JPG");
        EXPECT_EQ(entry.ThumbPath(), folder.empty() ? "" : folder + "DSC00001.JPG");
    }
}

}  // namespace
}  // namespace kalvo
