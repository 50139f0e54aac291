// kalvo-cli importing onto a real exFAT drive mounted through FUSE (mount.exfat-fuse), a file system
// with neither the no-replace rename nor hard links, as many a card reader's drive or network share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "mkcard/mkcard.h"
#include "platform/temporary_file.h"
#include "support/picture_check.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using FileContents = std::map<std::string, std::vector<uint8_t>>;
// A file's size and a hash of its bytes: enough to tell contents apart, and short to print.
using Digest = std::pair<size_t, size_t>;

// The path of the system program `name`, empty when it is not installed.
std::string SystemProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// A 32 MiB exFAT image made with mkfs.exfat, attached to a loop device and mounted with
// mount.exfat-fuse (which, for root, mounts block devices only). Unmounted when the object dies,
// whatever the test did; the loop device is let go as soon as the drive is mounted, so the system
// frees it with the unmount.
class ExfatFuseDrive {
public:
    ExfatFuseDrive() {
        fs::create_directories(m_folder / "mnt");
        m_mounted = Make();
    }
    ~ExfatFuseDrive() {
        if (!m_mounted) return;
        // A lazy unmount still takes the drive away from a test that left a file open on it.
        if (Command({SystemProgram("umount"), MountPoint()}).exitCode != 0)
            Command({SystemProgram("umount"), "-l", MountPoint()});
    }
    ExfatFuseDrive(const ExfatFuseDrive&) = delete;
    ExfatFuseDrive& operator=(const ExfatFuseDrive&) = delete;

    // Why the drive cannot be had here: a reason to skip the test; empty when it can.
    static std::string Unavailable() {
        if (!fs::exists("/dev/fuse")) return "FUSE is absent (no /dev/fuse)";
        for (const char* program : {"mount.exfat-fuse", "mkfs.exfat", "losetup", "umount"})
            if (SystemProgram(program).empty())
                return std::string(program) + " is not installed (scripts/install-deps.sh)";
        if (geteuid() != 0) return "attaching an image to a loop device takes root";
        return {};
    }

    bool Mounted() const { return m_mounted; }
    const std::string& Problem() const { return m_problem; }
    std::string MountPoint() const { return m_folder / "mnt"; }

private:
    bool Make() {
        const std::string image = m_folder / "exfat.img";
        if (!WriteTextFile(image, "")) return Fail("writing " + image, {});
        fs::resize_file(image, 32 << 20);
        if (!Step({SystemProgram("mkfs.exfat"), image})) return false;
        const ChildOutcome attached = Command({SystemProgram("losetup"), "--find", "--show", image});
        if (attached.exitCode != 0) return Fail("losetup", attached);
        const std::string device = attached.out.substr(0, attached.out.find('\n'));
        const bool mounted = Step({SystemProgram("mount.exfat-fuse"), device, MountPoint()});
        Command({SystemProgram("losetup"), "--detach", device});
        return mounted;
    }

    ChildOutcome Command(const std::vector<std::string>& argv) {
        ChildLaunch launch;
        launch.argv = argv;
        launch.environment = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
        launch.workFolder = m_folder.Path();
        launch.captureFolder = m_folder / ("capture" + std::to_string(m_commands++));
        fs::create_directories(launch.captureFolder);
        return RunChild(launch);
    }

    bool Step(const std::vector<std::string>& argv) {
        const ChildOutcome outcome = Command(argv);
        return outcome.exitCode == 0 || Fail(argv[0], outcome);
    }

    bool Fail(const std::string& program, const ChildOutcome& outcome) {
        m_problem =
            program + " failed (" + std::to_string(outcome.exitCode) + "): " + outcome.out + outcome.err;
        return false;
    }

    TempDir m_folder;
    bool m_mounted = false;
    std::string m_problem;
    int m_commands = 0;
};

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

class CliExfatFuse : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unavailable = ExfatFuseDrive::Unavailable();
        if (!unavailable.empty()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << unavailable;
        m_drive = std::make_unique<ExfatFuseDrive>();
        ASSERT_TRUE(m_drive->Mounted()) << m_drive->Problem();
    }

    std::string Drive() const { return m_drive->MountPoint(); }
    std::string Drive(const std::string& relative) const { return Drive() + "/" + relative; }

    std::unique_ptr<ExfatFuseDrive> m_drive;
};

TEST_F(CliExfatFuse, SampleCardIsImportedWithNothingLostAndNoNameReplaced) {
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
TEST_F(CliExfatFuse, ClaimOnTheDriveNeverReplacesATakenName) {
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

}  // namespace
}  // namespace kalvo::test
