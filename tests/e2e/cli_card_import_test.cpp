// kalvo-cli on a card: detected on a simulated drive, or bypassed by a manual input folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "mkcard/mkcard.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsSubsetOf;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

long CountLinesStartingWith(const std::string& text, const std::string& prefix) {
    const std::vector<std::string> lines = LinesOf(text);
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); });
}

struct LanguageCase {
    const char* name;
    const char* locale;
    bool japanese;
    const char* summary;   // the start of the summary, up to the copied megabytes
    const char* ejected;   // the closing message's line about the ejected card
    const char* otherLanguageSummary;
    const char* copied;    // the start of a copied file's line
    const char* skipped;   // the start of a skipped file's line, and its reason
    const char* skipReason;
};

// The ASCII words in what a program printed, outside the paths (the words with a "/").
std::set<std::string> AsciiWordsOutsidePaths(const std::string& text) {
    std::set<std::string> words;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        if (token.find('/') != std::string::npos) continue;
        std::string word;
        for (char c : token + " ") {
            if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
                word += c;
            } else if (!word.empty()) {
                words.insert(word);
                word.clear();
            }
        }
    }
    return words;
}

// The packaged install tried by a Japanese and an English user: the locale chooses the module from
// the shelf, and every line of the run speaks that language.
TEST(CliCardImport, SampleCardIsDetectedCopiedUnderTheOutputPatternAndEjected) {
    const LanguageCase cases[] = {
        {"Japanese", "ja_JP.UTF-8", true,
         "終了しました\n正常25個 元ファイル削除0個 サムネイル0個 回転0個 エラー0個\nコピー終了 3.5 Mbytes\n",
         "メモリカードはイジェクトされましたので、安全に抜くことができます", "Finished", "コピー   ",
         "スキップ ", "同名のファイルがあります"},
        {"English", "C.UTF-8", false,
         "Finished\nOK 25  Originals deleted 0  Thumbnails 0  Rotated 0  Errors 0\nCopied 3.5 Mbytes\n",
         "The memory card has been ejected and can now be removed safely", "終了しました", "copied  ",
         "skipped ", "a file of that name is there"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        CliSandbox box;
        box.InstallModuleShelf();
        ASSERT_TRUE(mkcard::WriteSampleCard(box.CardRoot('E')));
        const std::vector<std::string> written = FilesUnder(box / "volumes");

        ChildOutcome run =
            box.Run({"-autodetect", "on", "-outdir", box / "out/%Y%m/"}, {std::string("LANG=") + c.locale});

        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr(c.summary));
        EXPECT_THAT(run.out, Not(HasSubstr(c.otherLanguageSummary)));
        EXPECT_THAT(run.err, HasSubstr(c.ejected));
        // Two shots of one second share a name: the later one is skipped under the default rule.
        const std::vector<std::string> copied = FilesUnder(box / "out");
        EXPECT_EQ(copied.size(), 25u);
        EXPECT_EQ(CountLinesStartingWith(run.out, c.copied), 25);
        EXPECT_EQ(CountLinesStartingWith(run.out, c.skipped), 1);
        EXPECT_THAT(run.out, HasSubstr(std::string(" (") + c.skipReason + ")\n"));
        if (c.japanese) {
            // Beyond the paths only the program's name and the words the Japanese texts hold themselves.
            EXPECT_THAT(AsciiWordsOutsidePaths(run.out + run.err),
                        IsSubsetOf(std::set<std::string>{"Kalvo", "EXIF", "Mbytes"}));
        }
        EXPECT_THAT(copied, IsSupersetOf({
                                "200502/050214_115810.JPG",  // DateTimeOriginal
                                "200412/041231_235959.JPG",  // the year's last second
                                "200307/030720_081500.JPG",  // DateTime only
                                "200501/050101_000300.JPG",  // no EXIF: the file time
                                "200501/050101_000545.AVI",  // movies by their file time
                                "200502/050215_190210.MOV",
                            }));
        // Ejecting moved the card aside; its files went with it, untouched.
        EXPECT_FALSE(fs::exists(box.CardRoot('E')));
        EXPECT_EQ(FilesUnder(box / "volumes").size(), written.size());
    }
}

TEST(CliCardImport, ManualInputFolderIgnoresTheCardAndLeavesItInTheDrive) {
    CliSandbox box;
    ASSERT_TRUE(WriteSmallPicture(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 11:58:10", 1}));
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2006:05:01 10:00:00", 2}));
    ASSERT_TRUE(WriteSmallPicture(box / "in/sub/B.JPG", {"2006:05:02 10:00:00", 3}));

    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesUnder(box / "out"), (std::vector<std::string>{"060501_100000.JPG", "060502_100000.JPG"}));
    EXPECT_TRUE(fs::exists(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG"));
    EXPECT_THAT(run.err, Not(HasSubstr("イジェクトされました")));
}

TEST(CliCardImport, NoCardWithDetectionOnStopsBeforeCopying) {
    CliSandbox box;
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2006:05:01 10:00:00", 2}));

    ChildOutcome run = box.Run({"-autodetect", "on", "-indir", box / "in/", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("メモリカードが一枚もマウントされていません\nイジェクト済みの場合は挿入し直してください"));
    EXPECT_FALSE(fs::exists(box / "out"));
}

// A card that will not go offline is a warning, not an error: the import itself went well. Its text
// comes from the string table, empty when a language module lacks it. The exit status still says
// that not all went well, so that a script waiting for the run never calls the card safe to pull.
TEST(CliCardImport, CardThatStaysInItsDriveIsAWarningAndFailsTheExitStatus) {
    const struct {
        const char* name;
        const char* module;  // written as the English module; none when null
        const char* warning;
    } cases[] = {
        {"own texts", nullptr,
         "Kalvo 警告: E ドライブをイジェクトできませんでした\n"
         "現在他のプログラムで E ドライブを参照してはいないでしょうか\n"},
        {"module without the text", "KALVO-RESOURCES 1\n[strings]\n107\tDrop files here\n",
         "Kalvo : \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliSandbox box;
        if (c.module != nullptr) {
            ASSERT_TRUE(WriteTextFile(box.ProgramFolder() + "/kalvo_en", c.module));
        }
        ASSERT_TRUE(
            WriteSmallPicture(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 11:58:10", 1}));
        ASSERT_TRUE(WriteTextFile(box / "volumes/E.drive", "eject=fail\n"));

        ChildOutcome run = box.Run({"-autodetect", "on", "-autoquit", "on", "-outdir", box / "out/"});

        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(FilesUnder(box / "out"), std::vector<std::string>{"050214_115810.JPG"});
        // The card is ejected before the closing message is shown.
        EXPECT_THAT(run.err, StartsWith(c.warning));
        EXPECT_THAT(run.err, Not(HasSubstr("Kalvo エラー")));
        EXPECT_TRUE(fs::exists(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG"));
    }
}

// A card list is a list: a card mounted at a path with a comma in it is one folder, not two.
TEST(CliCardImport, CardMountedAtAPathWithACommaIsImportedAndEjected) {
    CliSandbox box("media/u/Card, 1");
    ASSERT_TRUE(WriteSmallPicture(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 10:00:00", 1}));

    ChildOutcome run = box.Run({"-autodetect", "on", "-outdir", box / "out/"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesUnder(box / "out"), std::vector<std::string>{"050214_100000.JPG"});
    EXPECT_THAT(run.out, HasSubstr("正常1個"));
    EXPECT_FALSE(fs::exists(box.CardRoot('E'))) << "the card was not ejected";
}

}  // namespace
}  // namespace kalvo::test
