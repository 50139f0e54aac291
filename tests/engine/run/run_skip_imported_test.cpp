// A run that skips what was imported before: what it records, and what it reads to decide.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/ledger/import_ledger.h"
#include "engine/run/run_import_fixture.h"
#include "platform/file_fault_hook.h"

namespace kalvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fails chosen operations on chosen paths and notes every path a source block was read from.
class FaultsAndReads : public FileFaultHook {
public:
    FaultsAndReads() { SetFileFaultHook(this); }
    ~FaultsAndReads() override { SetFileFaultHook(nullptr); }

    void Fail(FileOperation operation, const std::string& path) { m_faults.insert({operation, path}); }
    std::set<std::string> Read() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_read;
    }

    int FaultFor(FileOperation operation, const std::string& path) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (operation == FileOperation::Read) m_read.insert(path);
        return m_faults.count({operation, path}) != 0 ? EIO : 0;
    }

private:
    mutable std::mutex m_mutex;
    std::set<std::pair<FileOperation, std::string>> m_faults;
    std::set<std::string> m_read;
};

class SkipImportedRunTest : public ImportRunTest {
protected:
    SkipImportedRunTest() {
        m_input.settings.b_skip_imported = true;
        m_input.ledgerPath = m_temp / "state/imported.db";
    }

    // The library paths recorded, with the card paths they came from.
    std::map<std::string, std::string> Recorded() const {
        ImportLedger ledger(m_input.ledgerPath);
        EXPECT_TRUE(ledger.OpenExisting().Done());
        std::map<std::string, std::string> recorded;
        for (const ImportRecord& record : ledger.List().value) recorded[record.source.path] = record.libraryPath;
        return recorded;
    }
};

// A copy that reads back differently, and one that cannot take its name, were never imported: only
// the file whose copy was verified and named is recorded, under the name it took.
TEST_F(SkipImportedRunTest, RecordsOnlyWhatWasCopiedVerifiedAndNamed) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    AddPicture("IMG_0003.JPG", "2024:05:01 10:00:02", 3);
    {
        FaultsAndReads faults;
        faults.Fail(FileOperation::ReadBack, Out() + "240501_100001.JPG");
        faults.Fail(FileOperation::RenameNoReplace, Out() + "240501_100002.JPG");
        faults.Fail(FileOperation::Rename, Out() + "240501_100002.JPG");
        Run();
    }
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 2}));
    EXPECT_EQ(Recorded(), (std::map<std::string, std::string>{{"IMG_0001.JPG", Out() + "240501_100000.JPG"}}));

    // The next run copies and records the other two, and skips the first.
    Run();
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 2, .skips = 1}));
    EXPECT_EQ(m_result.stats.importedBeforeCount, 1u);
    EXPECT_EQ(Recorded().size(), 3u);
}

// A file at the place, size and time of a record is skipped unread; a file of a recorded size is read
// to be decided by its content; a file of a size never recorded is read only by its copy.
TEST_F(SkipImportedRunTest, ReadsOnlyWhatItsPlaceAndSizeDoNotDecide) {
    const std::string first = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string second = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    Run();
    ASSERT_EQ(Summary(), (SummaryCounts{.copied = 2}));
    const std::string again = Card() + "COPY_0001.JPG";
    std::filesystem::copy_file(first, again);
    const std::string fresh = AddPicture("IMG_0009.JPG", "2024:05:01 10:00:09", 9, 6);

    FaultsAndReads reads;
    Run();
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .skips = 3}));
    EXPECT_EQ(m_result.stats.importedBeforeCount, 3u);
    // The copy of the first file is read once to be hashed; the new file once, by its copy.
    EXPECT_EQ(reads.Read(), (std::set<std::string>{again, fresh}));
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG", "240501_100009.JPG"}));
}

TEST_F(SkipImportedRunTest, SettingOffTouchesNoLedger) {
    m_input.settings.b_skip_imported = false;
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    Run();
    Run();
    EXPECT_EQ(Summary(), (SummaryCounts{.skips = 1}));
    EXPECT_FALSE(std::filesystem::exists(m_temp / "state"));
}

}  // namespace
}  // namespace kalvo::test
