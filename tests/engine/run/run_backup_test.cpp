// The backup as a second destination of every copied file: written from the one read of the card,
// under the library copy's name, and never costing the library copy or a source that is not whole
// in both places.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/copy/backup_copies.h"
#include "engine/run/run_import_fixture.h"
#include "platform/files.h"
#include "support/memory_source.h"
#include "support/scripted_file_faults.h"

namespace kalvo::test {
namespace {

// A card in memory that counts how often each file was opened to be copied, on whichever thread.
class CountingSource : public MemorySource {
public:
    using MemorySource::MemorySource;
    std::unique_ptr<SourceFile> OpenToCopy(const std::string& path, SourceStamp& stamp, std::string& error) override {
        {
            const std::lock_guard<std::mutex> lock(m_counting);
            ++opened[path];
        }
        return MemorySource::OpenToCopy(path, stamp, error);
    }
    std::map<std::string, int> opened;  // read once the run is over

private:
    std::mutex m_counting;
};

class BackupRunTest : public ImportRunTest {
protected:
    BackupRunTest() {
        m_input.settings.b_deleteok = true;
        m_input.settings.m_backup_dir = Backup();
        m_input.settings.naming = "%o";
        CreateFolderPath(Backup(), m_reason);
    }

    std::string Backup() const { return m_temp / "backup/"; }

    // A picture on the card, moved into memory when `m_card` is the card; returns its path.
    std::string Add(const std::string& name, uint32_t seed) {
        const std::string path = AddPicture(name, "2024:05:01 10:00:00", seed);
        m_bytes[name] = ReadTextFile(path);
        return path;
    }

    const FileOutcome& OutcomeOf(size_t index) const { return m_view.outcomes.at(index); }

    std::map<std::string, std::string> m_bytes;
    std::string m_reason;
};

TEST_F(BackupRunTest, OneReadOfTheCardGivesBothCopiesUnderTheLibrarysNames) {
    auto card = std::make_shared<CountingSource>(Card(), 'G');
    m_cards.sources[Card()] = card;
    for (const std::string name : {"IMG_0001.JPG", "IMG_0002.JPG"}) {
        const std::string path = Add(name, name == "IMG_0001.JPG" ? 1 : 2);
        card->Add(name, std::vector<uint8_t>(m_bytes[name].begin(), m_bytes[name].end()), 0);
        ASSERT_TRUE(DeleteFile(path));
    }
    // The library already holds the first name: its copy takes a serial number, and its backup too.
    ASSERT_TRUE(WriteTextFile(Out() + "IMG_0001.JPG", "an earlier picture"));
    m_input.settings.collision_rule = CollisionRule::AddSerial;

    Run();

    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001_01.JPG", "IMG_0002.JPG"}));
    EXPECT_EQ(FilesIn(Backup()), (std::vector<std::string>{"IMG_0001_01.JPG", "IMG_0002.JPG"}));
    EXPECT_EQ(ReadTextFile(Backup() + "IMG_0001_01.JPG"), m_bytes["IMG_0001.JPG"]);
    EXPECT_EQ(ReadTextFile(Backup() + "IMG_0002.JPG"), m_bytes["IMG_0002.JPG"]);
    for (const auto& [path, count] : card->opened) EXPECT_EQ(count, 1) << path << " was read again";
    EXPECT_EQ(card->opened.size(), 2u);
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 2, .deleted = 2, .serials = 1, .backups = 2}));
    ASSERT_EQ(m_view.outcomes.size(), 2u);
    EXPECT_EQ(OutcomeOf(0).backup, Backup() + "IMG_0001_01.JPG");
}

// Whatever goes wrong on the backup drive (full, failing to flush, reading back other bytes, refusing
// the name) fails that file's backup alone: its library copy is whole, its source stays, no partial
// backup is left, and the next file is backed up and deleted as usual.
TEST_F(BackupRunTest, ABackupThatFailsKeepsTheSourceAndTheLibraryCopy) {
    struct Case {
        const char* name;
        FileOperation operation;
        int error;
    };
    const Case cases[] = {
        {"full drive", FileOperation::Write, ENOSPC},
        {"failed flush", FileOperation::Sync, EIO},
        {"copy reads back otherwise", FileOperation::ReadBack, EIO},
        {"read-only drive at the claim", FileOperation::Rename, EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Out());
        std::filesystem::remove_all(Backup());
        ASSERT_TRUE(CreateFolderPath(Backup(), m_reason));
        const std::string failing = Add("IMG_0001.JPG", 1);
        const std::string fine = Add("IMG_0002.JPG", 2);
        m_view.outcomes.clear();
        ScriptedFileFaults faults;
        faults.Fail(c.operation, 1, c.error, Backup() + "IMG_0001.JPG");

        Run();

        EXPECT_TRUE(std::filesystem::exists(failing));
        EXPECT_FALSE(std::filesystem::exists(fine));
        EXPECT_EQ(ReadTextFile(Out() + "IMG_0001.JPG"), m_bytes["IMG_0001.JPG"]);
        EXPECT_EQ(ReadTextFile(Out() + "IMG_0002.JPG"), m_bytes["IMG_0002.JPG"]);
        EXPECT_EQ(FilesIn(Backup()), std::vector<std::string>{"IMG_0002.JPG"});
        ASSERT_EQ(m_view.outcomes.size(), 2u);
        EXPECT_EQ(OutcomeOf(0).result, FileResult::Failed);
        ASSERT_EQ(OutcomeOf(0).problems.size(), 1u);
        EXPECT_EQ(OutcomeOf(0).problems[0].step, FileStep::Backup);
        EXPECT_FALSE(OutcomeOf(0).problems[0].reason.empty());
        EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .deleted = 1, .errors = 1, .backups = 1, .backupsFailed = 1}));
        ASSERT_TRUE(DeleteFile(failing));
    }
}

// The drive's own folder is never made: a drive that is not connected leaves its mount point empty.
TEST_F(BackupRunTest, AMissingBackupDriveFailsEveryBackupAndMakesNoFolder) {
    const std::string drive = m_temp / "unplugged/";
    m_input.settings.m_backup_dir = drive + "%Y/";
    const std::string source = Add("IMG_0001.JPG", 1);

    Run();

    EXPECT_FALSE(IsFolder(drive));
    EXPECT_TRUE(std::filesystem::exists(source));
    EXPECT_EQ(ReadTextFile(Out() + "IMG_0001.JPG"), m_bytes["IMG_0001.JPG"]);
    ASSERT_EQ(m_view.outcomes.size(), 1u);
    ASSERT_EQ(OutcomeOf(0).problems.size(), 1u);
    EXPECT_EQ(OutcomeOf(0).problems[0], (FileProblem{FileStep::Backup, "T314(" + drive + ")"}));
    EXPECT_EQ(Summary(), (SummaryCounts{.errors = 1, .backupsFailed = 1}));
}

TEST(BackupDriveFolder, IsThePatternUpToTheFolderOfItsFirstCode) {
    const std::pair<const char*, const char*> rows[] = {
        {"/media/me/BACKUP/%Y%m/", "/media/me/BACKUP/"},
        {"/media/me/BACKUP%Y/", "/media/me/"},
        {"/media/me/BACKUP/", "/media/me/BACKUP/"},
        {"/%Y/", "/"},
        {"%Y/", ""},
    };
    for (const auto& [pattern, drive] : rows) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(BackupDriveFolder(pattern), drive);
    }
}

}  // namespace
}  // namespace kalvo::test
