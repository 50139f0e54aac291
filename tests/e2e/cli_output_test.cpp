// What kalvo-cli prints when its output is not a terminal, and how a destination it cannot write
// shows in the output, the summary, the exit status and the sources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "support/picture_check.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(CliOutput, EachFileGetsOneLineAndFailuresGoToStandardError) {
    CliSandbox box;
    box.InstallEnglish();
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));
    ASSERT_TRUE(WriteSmallPicture(box / "in/B.JPG", {"2005:02:14 10:00:05", 2}));
    ASSERT_TRUE(WriteSmallPicture(box / "in/C.JPG", {"2005:03:01 10:00:00", 3}));
    // B's name is taken in the library; a file stands where C's month folder should be (permissions
    // would not stop the root user the tests may run as).
    ASSERT_TRUE(WriteTextFile(box / "out/200502/050214_100005.JPG", "earlier import"));
    ASSERT_TRUE(WriteTextFile(box / "out/200503", "not a folder"));

    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/%Y%m/",
                                "-deleteorg", "on"});

    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> out = LinesOf(run.out);
    EXPECT_THAT(out, Contains("copied  " + (box / "in/A.JPG") + " -> " + (box / "out/200502/050214_100000.JPG")).Times(1));
    EXPECT_THAT(out, Contains("skipped " + (box / "in/B.JPG") + " -> " + (box / "out/200502/050214_100005.JPG") +
                              " (a file of that name is there)")
                         .Times(1));
    EXPECT_THAT(out, Not(Contains(HasSubstr("C.JPG"))));
    // The failure names its step and the system's reason.
    EXPECT_THAT(run.err, HasSubstr("failed  " + (box / "in/C.JPG") + ": copy: while creating the folder " +
                                   (box / "out/200503") + ": Not a directory\n"));
    EXPECT_THAT(run.out, HasSubstr("OK 1  Originals deleted 1  Thumbnails 0  Rotated 0  Errors 1"));
    EXPECT_THAT(run.out, HasSubstr("\nSkipped 1\n"));
    // No bar is drawn into a file.
    EXPECT_THAT(run.out, Not(HasSubstr("\r")));
    EXPECT_THAT(run.out, Not(HasSubstr("\033")));
    // Only the copied source was deleted; the skipped and the failed ones stay.
    EXPECT_THAT(FilesUnder(box / "in"), ElementsAre("B.JPG", "C.JPG"));
    EXPECT_EQ(ReadTextFile(box / "out/200503"), "not a folder");
    EXPECT_EQ(ReadTextFile(box / "out/200502/050214_100005.JPG"), "earlier import");
}

// -verify on without deleting: every copy is read back from the disk (this folder's is no FUSE drive
// or share), the run succeeds, and nothing is said of memory.
TEST(CliOutput, VerifiedRunWithoutDeletingSucceedsFromTheDisk) {
    CliSandbox box;
    box.InstallEnglish();
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));
    ASSERT_TRUE(WriteSmallPicture(box / "in/B.JPG", {"2005:02:14 10:00:05", 2}));

    const ChildOutcome run =
        box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/", "-verify", "on"});

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("verif")));
    EXPECT_THAT(run.out, HasSubstr("OK 2  Originals deleted 0"));
    EXPECT_THAT(FilesUnder(box / "in"), ElementsAre("A.JPG", "B.JPG"));
    EXPECT_EQ(FileBytes(box / "out/050214_100000.JPG"), FileBytes(box / "in/A.JPG"));
}

// Under a Japanese locale a failure is told in Japanese from its first word to the system's reason:
// the step, our own words of the reason and the C library's.
TEST(CliOutput, FailureUnderAJapaneseLocaleIsToldInJapanese) {
    CliSandbox box;
    box.InstallModuleShelf();
    ASSERT_TRUE(WriteSmallPicture(box / "in/C.JPG", {"2005:03:01 10:00:00", 3}));
    ASSERT_TRUE(WriteTextFile(box / "out/200503", "not a folder"));

    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/%Y%m/"},
                               {"LANG=ja_JP.UTF-8"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("失敗     " + (box / "in/C.JPG") + ": コピー: フォルダの作成中 " +
                                   (box / "out/200503") + ": ディレクトリではありません\n"));
}

// A picture copied well whose thumbnail cannot be written is still a failure of the run.
TEST(CliOutput, FailedThumbnailIsReportedAndFailsTheRun) {
    CliSandbox box;
    box.InstallEnglish();
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));
    ASSERT_TRUE(WriteTextFile(box / "thumbs", "not a folder"));

    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/",
                                "-makethumbnails", "on", "-thumbnailoutdir", box / "thumbs/"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("failed  " + (box / "in/A.JPG") + ": thumbnail: "));
    EXPECT_THAT(run.out, HasSubstr("OK 1  Originals deleted 0  Thumbnails 0  Rotated 0  Errors 1"));
    EXPECT_THAT(FilesUnder(box / "out"), ElementsAre("050214_100000.JPG"));
}

// An input folder that is not there is no empty folder: the run names it with the system's reason and
// fails, whether or not other folders gave files.
TEST(CliOutput, InputFolderThatIsNotThereIsNamedAndFailsTheRun) {
    CliSandbox box;
    box.InstallEnglish();
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));
    const std::string missing = box / "nonexistent/DCIM/";
    for (const std::string& indir : {missing, box / "in/," + missing}) {
        SCOPED_TRACE(indir);
        ChildOutcome run = box.Run({"-autodetect", "off", "-indir", indir, "-outdir", box / "out/"});

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr("failed  collect: while opening the folder " + missing +
                                       ": No such file or directory\n"));
    }
    EXPECT_EQ(FilesUnder(box / "out"), std::vector<std::string>{"050214_100000.JPG"});
}

// The viewer's hand-off list: the entries of earlier runs stay until the new list has replaced them,
// and a list that cannot be written is reported and fails the run.
TEST(CliOutput, HandOffListKeepsEarlierEntriesAndAFailedWriteFailsTheRun) {
    CliSandbox box;
    box.InstallEnglish();
    const std::string list = box / "lumra/lumra_exp_kalvo.dat";
    ASSERT_TRUE(WriteTextFile(
        box.IniPath(), "[ProgramData]\nm_CHECK_LUMRA_SUPPORT=1\nm_EDIT_LUMRA_DIR=" + (box / "lumra") + "\n"));
    ASSERT_TRUE(WriteTextFile(list, "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n"));
    // A folder stands where a temporary file of the list might go.
    fs::create_directories(list + ".tmp");
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));
    const std::vector<std::string> arguments{"-autodetect", "off",     "-indir",
                                             box / "in/",   "-outdir", box / "out/"};

    ChildOutcome run = box.Run(arguments);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadTextFile(list),
              "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n" + (box / "out/050214_100000.JPG") + "\r\n");

    // A folder in the list's own place can be neither read nor replaced.
    fs::remove(list);
    fs::create_directories(list);
    ASSERT_TRUE(WriteSmallPicture(box / "in/B.JPG", {"2005:02:14 10:00:05", 2}));

    ChildOutcome failed = box.Run(arguments);

    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.err, HasSubstr("failed  hand-off list: while reading " + list + ": Is a directory\n"));
    EXPECT_TRUE(fs::is_directory(list));
}

// A list far larger than any list (sparse, so it costs no disk) is not read into the memory: it is
// reported and kept as it is, and the pictures are copied all the same.
TEST(CliOutput, HandOffListTooLargeToReadIsKeptAndFailsTheRun) {
    CliSandbox box;
    box.InstallEnglish();
    const std::string list = box / "lumra/lumra_exp_kalvo.dat";
    ASSERT_TRUE(WriteTextFile(
        box.IniPath(), "[ProgramData]\nm_CHECK_LUMRA_SUPPORT=1\nm_EDIT_LUMRA_DIR=" + (box / "lumra") + "\n"));
    const std::string earlier = "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n";
    ASSERT_TRUE(WriteTextFile(list, earlier));
    const uintmax_t size = uintmax_t{20} << 30;
    fs::resize_file(list, size);
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));

    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_THAT(run.err,
                HasSubstr("failed  hand-off list: while reading " + list + ": larger than 64 MiB\n"));
    EXPECT_EQ(FilesUnder(box / "out"), std::vector<std::string>{"050214_100000.JPG"});
    EXPECT_EQ(FilesUnder(box / "lumra"), std::vector<std::string>{"lumra_exp_kalvo.dat"});
    EXPECT_EQ(fs::file_size(list), size);
    EXPECT_EQ(ReadFileStart(list, earlier.size() + 1), earlier + '\0');
}

// The files (not folders) in `folder` itself.
std::vector<std::string> FilesDirectlyIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(entry.path().filename());
    return files;
}

// An empty folder setting names no folder: neither the pictures nor their thumbnails land in the
// current folder, where a bare file name would put them.
TEST(CliOutput, EmptyFolderSettingsPutNothingInTheCurrentFolder) {
    const struct {
        const char* name;
        const char* ini;
        bool thumbnails;  // into an output folder of its own
        int exitCode;
        std::vector<std::string> copied;
        const char* summary;
    } cases[] = {
        {"output folder",
         "[ProgramData]\noutdir=\n",
         false,
         1,
         {},
         "正常0個 元ファイル削除0個 サムネイル0個 回転0個 エラー1個"},
        {"thumbnail folder",
         "[ProgramData]\nthumbdir=\n",
         true,
         1,
         {"050214_100000.JPG"},
         "正常1個 元ファイル削除1個 サムネイル0個 回転0個 エラー1個"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliSandbox box;
        ASSERT_TRUE(WriteTextFile(box.IniPath(), c.ini));
        ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2005:02:14 10:00:00", 1}));
        std::vector<std::string> arguments{"-autodetect", "off", "-indir", box / "in/", "-deleteorg", "on"};
        if (c.thumbnails)
            arguments.insert(arguments.end(), {"-outdir", box / "out/", "-makethumbnails", "on"});

        ChildOutcome run = box.Run(arguments);

        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_THAT(run.out, HasSubstr(c.summary));
        EXPECT_THAT(FilesDirectlyIn(box / ""), IsEmpty());
        EXPECT_EQ(FilesUnder(box / "out"), c.copied);
    }
}

// A file name may hold a line break or an escape sequence; on the terminal it must neither break
// the one-line-per-file output nor steer the terminal.
TEST(CliOutput, ControlCharactersInNamesAreShownEscaped) {
    CliSandbox box;
    box.InstallEnglish();
    ASSERT_TRUE(WriteSmallPicture(box / "in/A\nB\033[2J.JPG", {"2005:02:14 10:00:00", 1}));

    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(LinesOf(run.out), Contains("copied  " + (box / "in/A\\nB\\x1b[2J.JPG") + " -> " +
                                           (box / "out/050214_100000.JPG")));
    EXPECT_THAT(run.out, Not(HasSubstr("\033")));
}

}  // namespace
}  // namespace kalvo::test
