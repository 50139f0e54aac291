// kalvo-cli importing onto real exFAT and FAT drives mounted through FUSE (mount.exfat-fuse, fusefat):
// file systems with neither the no-replace rename nor hard links, that look names up without regard to
// case, as many a card reader's drive or network share, and in FAT's case keep no permissions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/fuse_drive.h"
#include "e2e/small_pictures.h"
#include "mkcard/mkcard.h"
#include "platform/files.h"
#include "platform/temporary_file.h"
#include "support/picture_check.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using FileContents = std::map<std::string, std::vector<uint8_t>>;
// A file's size and a hash of its bytes: enough to tell contents apart, and short to print.
using Digest = std::pair<size_t, size_t>;

FileContents ContentsUnder(const std::string& folder) {
    FileContents contents;
    for (const std::string& file : FilesUnder(folder)) contents[file] = FileBytes(folder + "/" + file);
    return contents;
}

Digest DigestOf(const std::vector<uint8_t>& bytes) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return {bytes.size(), std::hash<std::string_view>{}(view)};
}

// The contents of `files`, whatever their names.
std::vector<Digest> Contents(const FileContents& files) {
    std::vector<Digest> digests;
    for (const auto& [name, content] : files) digests.push_back(DigestOf(content));
    std::sort(digests.begin(), digests.end());
    return digests;
}

// The files of `before` that are no longer in `after`: what a deleting run took away.
FileContents Removed(const FileContents& before, const std::string& after) {
    FileContents removed = before;
    for (const std::string& file : FilesUnder(after)) removed.erase(file);
    return removed;
}

class CliFuseDrive : public ::testing::TestWithParam<FuseFileSystem> {
protected:
    void SetUp() override {
        const std::string unavailable = FuseDrive::Unavailable(GetParam());
        if (!unavailable.empty())
            GTEST_SKIP() << "no " << NameOf(GetParam()) << " drive through FUSE here: " << unavailable;
        m_drive = std::make_unique<FuseDrive>(GetParam());
        ASSERT_TRUE(m_drive->Mounted()) << m_drive->Problem();
    }

    std::string Drive() const { return m_drive->MountPoint(); }
    std::string Drive(const std::string& relative) const { return Drive() + "/" + relative; }

    std::unique_ptr<FuseDrive> m_drive;
};

// The FAT drive refuses every change of permissions; the copies go on without them.
TEST_P(CliFuseDrive, SampleCardIsImportedWithNothingLostAndNoNameReplaced) {
    CliSandbox box;
    // Deleting the sources needs each copy flushed, its folder too, and read back from the drive.
    const auto import = [&](const std::string& card) {
        return box.Run({"-autodetect", "off", "-indir", card + "/", "-outdir", Drive("%Y%m/"), "-ow_addsn",
                        "-deleteorg", "on"});
    };
    ASSERT_TRUE(mkcard::WriteSampleCard(box / "card"));
    const FileContents card = ContentsUnder(box / "card");

    ChildOutcome run = import(box / "card");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("failed")));
    EXPECT_THAT(run.out, HasSubstr("正常26個 元ファイル削除26個"));
    const FileContents imported = Removed(card, box / "card");
    ASSERT_EQ(imported.size(), 26u);
    // Every picture there with its bytes, and nothing else: no temporary file, placeholder or note.
    const FileContents first = ContentsUnder(Drive());
    EXPECT_EQ(Contents(first), Contents(imported));

    // The same card again: every name is taken, and each copy takes a serial number beside it.
    ASSERT_TRUE(mkcard::WriteSampleCard(box / "again"));
    const FileContents again = ContentsUnder(box / "again");

    run = import(box / "again");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    const FileContents second = Removed(again, box / "again");
    ASSERT_EQ(second.size(), 26u);
    FileContents added = ContentsUnder(Drive());
    for (const auto& [name, content] : first) {
        SCOPED_TRACE(name);
        ASSERT_EQ(added.count(name), 1u);
        EXPECT_EQ(DigestOf(added[name]), DigestOf(content));
        added.erase(name);
    }
    EXPECT_EQ(Contents(added), Contents(second));
}

// The claim itself on the drive: the system refuses the no-replace rename and the link there, and a
// name that is taken stays with its file.
TEST_P(CliFuseDrive, ClaimOnTheDriveNeverReplacesATakenName) {
    ASSERT_TRUE(WriteTextFile(Drive("taken.JPG"), "the library's picture"));
    TemporaryFile file(Drive("new.JPG"));
    ASSERT_TRUE(file.Valid()) << file.Error();
    ASSERT_TRUE(file.Write("picture", 7));
    ASSERT_TRUE(file.Finish(FlushMode::Sync)) << file.Error();

    EXPECT_EQ(file.Claim(Drive("taken.JPG"), ClaimMode::NoReplace, FlushMode::Sync), ClaimResult::NameTaken);
    EXPECT_EQ(file.Claim(Drive("new.JPG"), ClaimMode::NoReplace, FlushMode::Sync), ClaimResult::Claimed)
        << file.Error();

    EXPECT_EQ(ReadTextFile(Drive("taken.JPG")), "the library's picture");
    EXPECT_EQ(ReadTextFile(Drive("new.JPG")), "picture");
    EXPECT_EQ(FilesUnder(Drive()), (std::vector<std::string>{"new.JPG", "taken.JPG"}));
}

// The drive looks names up without regard to case, yet numbers each spelling as a file of its own: the
// spellings of one name, a folder's included, are still one file, and a name in another folder is not.
TEST_P(CliFuseDrive, SpellingsOfOneNameAreOneFile) {
    const std::string file = Drive("DCIM/100TEST/IMG_0001.JPG");
    ASSERT_TRUE(WriteTextFile(file, "picture"));
    ASSERT_TRUE(WriteTextFile(Drive("DCIM/100TEST/IMG_0002.JPG"), "another picture"));
    ASSERT_TRUE(WriteTextFile(Drive("DCIM/101TEST/IMG_0001.JPG"), "a picture of another folder"));
    for (const char* spelling :
         {"DCIM/100TEST/IMG_0001.jpg", "dcim/100test/img_0001.JPG", "DCIM/101TEST/../100test/Img_0001.Jpg"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(SameFile(file, Drive(spelling)));
        EXPECT_TRUE(SameFile(Drive(spelling), file));
    }
    for (const char* other : {"DCIM/100TEST/IMG_0002.JPG", "DCIM/101TEST/img_0001.jpg", "dcim/101test/IMG_0001.JPG"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(SameFile(file, Drive(other)));
    }
}

// A card imported into itself with the copies' extensions in lower case, under the overwrite rule:
// each copy's name is its source's own in another spelling, the folder's too in the second row.
// Nothing is copied onto a source nor deleted through its copy; each file counts as an error.
TEST_P(CliFuseDrive, CardImportedIntoItselfLosesNothing) {
    const std::string card = "DCIM/100TEST/";
    for (const std::string& outdir : {card, std::string("dcim/100test/")}) {
        SCOPED_TRACE(outdir);
        CliSandbox box;
        ASSERT_TRUE(WriteTextFile(box.IniPath(),
                                  "[ProgramData]\nb_add_serial=0\nb_nocopy=0\nb_overwrite=1\nm_ex_upper=1\n"));
        ASSERT_TRUE(WriteSmallPicture(Drive(card + "IMG_0001.JPG"), {"2006:05:01 10:00:00", 1}));
        ASSERT_TRUE(WriteSmallPicture(Drive(card + "IMG_0002.JPG"), {"2006:05:01 10:00:05", 2}));
        const FileContents before = ContentsUnder(Drive());

        const ChildOutcome run = box.Run({"-autodetect", "off", "-indir", Drive(card), "-outdir", Drive(outdir),
                                          "-outfile", "%o", "-deleteorg", "on"});

        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_THAT(run.out, HasSubstr("正常0個 元ファイル削除0個"));
        EXPECT_THAT(run.out, HasSubstr("エラー2個"));
        EXPECT_THAT(run.err, HasSubstr("コピー元とコピー先が同じファイルです"));
        EXPECT_EQ(FilesUnder(Drive()), (std::vector<std::string>{card + "IMG_0001.JPG", card + "IMG_0002.JPG"}));
        EXPECT_TRUE(ContentsUnder(Drive()) == before) << "a picture on the card changed";
    }
}

// Thumbnails in the pictures' own folder under their names, with the overwrite rule: a picture whose
// extension is in lower case has its thumbnail's name in another spelling. The thumbnail never takes
// the picture's place, whose source is gone.
TEST_P(CliFuseDrive, ThumbnailNeverReplacesItsPictureThroughAnotherSpelling) {
    CliSandbox box;
    ASSERT_TRUE(WriteTextFile(box.IniPath(), "[ProgramData]\nb_add_serial=0\nb_nocopy=0\nb_overwrite=1\n"));
    ASSERT_TRUE(WriteSmallPicture(box / "card/IMG_0001.jpg", {"2006:05:01 10:00:00", 1}));
    const std::vector<uint8_t> picture = FileBytes(box / "card/IMG_0001.jpg");

    const ChildOutcome run =
        box.Run({"-autodetect", "off", "-indir", box / "card/", "-outdir", Drive("library/"), "-outfile", "%o",
                 "-thumbnailoutdir", Drive("library/"), "-thumbnailoutfile", "%o", "-makethumbnails", "on",
                 "-deleteorg", "on"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("正常1個 元ファイル削除1個 サムネイル0個 回転0個 エラー1個"));
    EXPECT_EQ(FilesUnder(Drive()), std::vector<std::string>{"library/IMG_0001.jpg"});
    EXPECT_TRUE(FileBytes(Drive("library/IMG_0001.jpg")) == picture) << "the picture was replaced";
}

// A FUSE drive keeps the pages of a copy whatever the run asks, so its read-back comes from memory:
// the run says so once, as a warning, and still succeeds.
TEST_P(CliFuseDrive, VerifiedRunSaysOnceThatItVerifiedFromMemory) {
    CliSandbox box;
    box.InstallEnglish();
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(WriteSmallPicture(box / ("card/IMG_000" + std::to_string(i) + ".JPG"),
                                      {"2006:05:0" + std::to_string(i) + " 10:00:00", static_cast<uint32_t>(i)}));

    const ChildOutcome run =
        box.Run({"-autodetect", "off", "-indir", box / "card/", "-outdir", Drive("%Y%m%d/"), "-verify", "on"});

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string warning = "could not verify from the disk on ";
    const size_t at = run.err.find(warning);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(warning, at + 1), std::string::npos) << run.err;
    EXPECT_THAT(run.err, HasSubstr("verified from memory"));
    EXPECT_THAT(run.err, HasSubstr(Drive())) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("failed")));
    EXPECT_EQ(FilesUnder(Drive()).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, CliFuseDrive, ::testing::Values(FuseFileSystem::Exfat, FuseFileSystem::Fat),
                         [](const ::testing::TestParamInfo<FuseFileSystem>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace kalvo::test
