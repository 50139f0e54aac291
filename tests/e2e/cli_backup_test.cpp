// kalvo-cli with a backup folder on a second real drive: a loop-mounted ext4 drive and an exFAT drive
// through FUSE. Every copied file is there twice, byte for byte alike, and no source goes whose two
// copies are not both whole, whatever the backup drive does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/fuse_drive.h"
#include "e2e/loop_drive.h"
#include "mkcard/mkcard.h"
#include "support/picture_check.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using FileContents = std::map<std::string, std::vector<uint8_t>>;

FileContents ContentsUnder(const std::string& folder) {
    FileContents contents;
    for (const std::string& file : FilesUnder(folder)) contents[file] = FileBytes(folder + "/" + file);
    return contents;
}

// The files of the sample card's DCIM folder that an import takes (those of its PREVIEW folder stay),
// by their names alone: imported with "-outfile %o" into one folder, each keeps its name.
FileContents ImportedByName(const std::string& card) {
    FileContents named;
    for (const auto& [path, bytes] : ContentsUnder(card + "/DCIM")) {
        if (path.find("/PREVIEW/") == std::string::npos) named[path.substr(path.rfind('/') + 1)] = bytes;
    }
    return named;
}

enum class BackupDrive { Ext4, Exfat };

std::string NameOf(BackupDrive drive) { return drive == BackupDrive::Ext4 ? "ext4" : "exFAT"; }
void PrintTo(BackupDrive drive, std::ostream* out) { *out << NameOf(drive); }

// One mount of each kind for every case of the fixture: mounting is the slow part of these tests.
class CliBackup : public ::testing::TestWithParam<BackupDrive> {
protected:
    static void TearDownTestSuite() {
        s_ext4.reset();
        s_exfat.reset();
    }

    void SetUp() override {
        const std::string unavailable =
            GetParam() == BackupDrive::Ext4 ? LoopDrive::Unavailable() : FuseDrive::Unavailable(FuseFileSystem::Exfat);
        if (!unavailable.empty()) GTEST_SKIP() << "no " << NameOf(GetParam()) << " drive here: " << unavailable;
        std::string problem;
        if (GetParam() == BackupDrive::Ext4) {
            if (!s_ext4) s_ext4 = std::make_unique<LoopDrive>(32);
            m_mount = s_ext4->MountPoint();
            problem = s_ext4->Mounted() ? "" : s_ext4->Problem();
        } else {
            if (!s_exfat) s_exfat = std::make_unique<FuseDrive>(FuseFileSystem::Exfat);
            m_mount = s_exfat->MountPoint();
            problem = s_exfat->Mounted() ? "" : s_exfat->Problem();
        }
        ASSERT_TRUE(problem.empty()) << problem;
        // A folder of its own on the shared drive, which stands for the drive's folder the user chose.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_drive = m_mount + "/" + name;
        ASSERT_TRUE(std::filesystem::create_directory(m_drive)) << m_drive;
    }

    ChildOutcome Import(const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {"-autodetect", "off", "-indir", m_box / "card/", "-deleteorg", "on"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return m_box.Run(arguments);
    }

    static std::unique_ptr<LoopDrive> s_ext4;
    static std::unique_ptr<FuseDrive> s_exfat;
    CliSandbox m_box;
    std::string m_mount;
    std::string m_drive;
};

std::unique_ptr<LoopDrive> CliBackup::s_ext4;
std::unique_ptr<FuseDrive> CliBackup::s_exfat;

// Turned pictures are turned alike in both places, thumbnails are written once, in their own folder,
// and a name that took a serial number in the library has it in the backup too.
TEST_P(CliBackup, EveryFileIsBackedUpUnderItsLibraryNameAndTurnedAlike) {
    ASSERT_TRUE(mkcard::WriteSampleCard(m_box / "card"));

    const ChildOutcome run = Import({"-outdir", m_box / "library/%Y%m/", "-backupdir", m_drive + "/%Y%m/",
                                     "-ow_addsn", "-rotatebyexif", "on", "-makethumbnails", "on",
                                     "-thumbnailoutdir", m_box / "thumbs/"});

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("正常26個 元ファイル削除26個 サムネイル24個 回転6個 エラー0個"));
    EXPECT_THAT(run.out, HasSubstr("同名のためシリアル番号付加1個"));
    EXPECT_THAT(run.out, HasSubstr("終了しました  バックアップ26(失敗0)"));
    const FileContents library = ContentsUnder(m_box / "library");
    ASSERT_EQ(library.size(), 26u);
    EXPECT_TRUE(ContentsUnder(m_drive) == library) << "the backup differs from the library";
    EXPECT_EQ(FilesUnder(m_box / "thumbs").size(), 24u);
    EXPECT_TRUE(ImportedByName(m_box / "card").empty());
}

// The name is the backup's only when nothing is under it: another file there stays as it was, and its
// source stays on the card; the very bytes of the copy there already count as its backup.
TEST_P(CliBackup, ANameTakenByAnotherFileIsNeverReplaced) {
    ASSERT_TRUE(mkcard::WriteSampleCard(m_box / "card"));
    const FileContents card = ImportedByName(m_box / "card");
    ASSERT_TRUE(WriteTextFile(m_drive + "/IMG_0002.JPG", "another picture"));
    const std::vector<uint8_t>& same = card.at("IMG_0003.JPG");
    ASSERT_TRUE(WriteTextFile(m_drive + "/IMG_0003.JPG", std::string(same.begin(), same.end())));

    const ChildOutcome run = Import({"-outdir", m_box / "library/", "-outfile", "%o", "-backupdir", m_drive + "/"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr("IMG_0002.JPG: バックアップ: バックアップ先の " + m_drive +
                                   "/IMG_0002.JPG には別のファイルがあるので置き換えません"));
    EXPECT_THAT(run.out, HasSubstr("正常25個 元ファイル削除25個"));
    EXPECT_THAT(run.out, HasSubstr("終了しました  バックアップ25(失敗1)"));
    EXPECT_EQ(ReadTextFile(m_drive + "/IMG_0002.JPG"), "another picture");
    const FileContents left = ImportedByName(m_box / "card");
    EXPECT_EQ(left.size(), 1u);
    EXPECT_EQ(left.count("IMG_0002.JPG"), 1u);
    // The library copy of the file whose backup failed is whole all the same.
    EXPECT_TRUE(ContentsUnder(m_box / "library") == card);
    FileContents backup = ContentsUnder(m_drive);
    backup.erase("IMG_0002.JPG");
    FileContents backedUp = card;
    backedUp.erase("IMG_0002.JPG");
    EXPECT_TRUE(backup == backedUp);
}

INSTANTIATE_TEST_SUITE_P(Drives, CliBackup, ::testing::Values(BackupDrive::Ext4, BackupDrive::Exfat),
                         [](const auto& info) { return NameOf(info.param); });

// A backup drive that fills up in the middle of a run: the run is warned of it before it starts and
// goes on; every file keeps a whole library copy, and only a file whose backup is whole too loses its
// source.
TEST(CliBackupFull, ADriveThatFillsUpKeepsEverySourceWithoutItsTwoCopies) {
    const std::string unavailable = LoopDrive::Unavailable();
    if (!unavailable.empty()) GTEST_SKIP() << "no ext4 drive here: " << unavailable;
    const LoopDrive drive(2);
    ASSERT_TRUE(drive.Mounted()) << drive.Problem();
    CliSandbox box;
    ASSERT_TRUE(mkcard::WriteSampleCard(box / "card"));
    const FileContents card = ImportedByName(box / "card");

    const ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "card/", "-deleteorg", "on", "-outdir",
                                      box / "library/", "-outfile", "%o", "-backupdir", drive.MountPoint() + "/"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // Before the first file, and as a warning.
    EXPECT_EQ(run.err.rfind("警告", 0), 0u) << run.err;
    EXPECT_THAT(LinesOf(run.err).at(0), HasSubstr("バックアップ: バックアップ先 " + drive.MountPoint() + "/ の空きは"));
    EXPECT_THAT(run.err, HasSubstr("No space left on device"));
    EXPECT_TRUE(ContentsUnder(box / "library") == card) << "a library copy is not whole";
    const FileContents left = ImportedByName(box / "card");
    const FileContents backup = ContentsUnder(drive.MountPoint());
    size_t backedUp = 0;
    for (const auto& [name, bytes] : card) {
        SCOPED_TRACE(name);
        const auto copy = backup.find(name);
        const bool whole = copy != backup.end() && copy->second == bytes;
        EXPECT_EQ(left.count(name), whole ? 0u : 1u);
        backedUp += whole ? 1 : 0;
    }
    // Nothing else on the drive: no partial copy under a name, no temporary file.
    for (const auto& [name, bytes] : backup) EXPECT_EQ(card.count(name), 1u) << name;
    EXPECT_GT(backedUp, 0u);
    EXPECT_LT(backedUp, card.size());
}

}  // namespace
}  // namespace kalvo::test
