#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <set>

#include "engine/import_run_fixture.h"
#include "platform/file_fault_hook.h"
#include "platform/files.h"

namespace kalvo::test {
namespace {

// Makes chosen operations on chosen paths fail, for as long as it is installed.
class FaultInjector : public FileFaultHook {
public:
    FaultInjector() { SetFileFaultHook(this); }
    ~FaultInjector() override { SetFileFaultHook(nullptr); }

    void Fail(FileOperation operation, const std::string& path) { m_faults.insert({operation, path}); }

    int FaultFor(FileOperation operation, const std::string& path) override {
        return m_faults.count({operation, path}) != 0 ? EIO : 0;
    }

private:
    std::set<std::pair<FileOperation, std::string>> m_faults;
};

TEST_F(ImportRunTest, SourcesAreDeletedOnlyWhenSafelyCopied) {
    m_context.m_settings.b_deleteok = 1;
    const std::string plain = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string locked = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    const std::string unflushed = AddPicture("IMG_0003.JPG", "2024:05:01 10:00:02", 3);
    ASSERT_TRUE(SetReadOnly(locked));
    FaultInjector faults;
    faults.Fail(FileOperation::Sync, Out() + "240501_100002.JPG");

    Run();

    EXPECT_FALSE(PathExists(plain));
    // A picture protected in the camera is copied, its copy writable, and it stays on the card.
    EXPECT_TRUE(PathExists(locked));
    EXPECT_FALSE(IsReadOnly(Out() + "240501_100001.JPG"));
    // A copy that could not be flushed is no copy: no file under its name, and the source stays.
    EXPECT_TRUE(PathExists(unflushed));
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG"}));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 2, .deleted = 1, .errors = 1}));
}

TEST_F(ImportRunTest, KeptSourcesNeedNoFlush) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    FaultInjector faults;
    faults.Fail(FileOperation::Sync, Out() + "240501_100000.JPG");

    Run();

    EXPECT_EQ(Summary(), SummaryCounts{.copied = 1});
}

// Importing a folder into itself under the overwrite rule with sources deleted: a picture whose new
// name is its own name must neither be copied onto itself nor deleted, however the folder is spelled.
struct SameFileCase {
    const char* name;
    const char* outdirInsideTemp;
};
void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

class SameFileTest : public ImportRunTest, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(SameFileTest, CountsAsErrorAndLeavesTheFileAlone) {
    ImportSettings& s = m_context.m_settings;
    s.outdir = m_temp / GetParam().outdirInsideTemp;
    s.naming = "%o";
    s.b_add_serial = 0, s.b_nocopy = 0, s.b_overwrite = 1;
    s.b_deleteok = 1;
    const std::string first = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string second = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    const std::string firstBytes = ReadTextFile(first);
    const std::string secondBytes = ReadTextFile(second);

    Run();

    EXPECT_EQ(ReadTextFile(first), firstBytes);
    EXPECT_EQ(ReadTextFile(second), secondBytes);
    EXPECT_EQ(FilesIn(Card()), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0002.JPG"}));
    EXPECT_EQ(Summary(), SummaryCounts{.errors = 2});
    EXPECT_TRUE(Logged("Activity: -1=0"));
}

INSTANTIATE_TEST_SUITE_P(Spellings, SameFileTest,
                         ::testing::Values(SameFileCase{"SameText", "card/"},
                                           SameFileCase{"OtherSpelling", "card/../card/./"}),
                         [](const ::testing::TestParamInfo<SameFileCase>& info) { return info.param.name; });

TEST_F(ImportRunTest, FailedFilesAreCountedAndTheRestIsCopied) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    const std::string vanishing = AddPicture("IMG_0003.JPG", "2024:05:01 10:00:02", 3);
    const std::string old = "picture from an earlier import";
    ASSERT_TRUE(WriteTextFile(Out() + "240501_100000.JPG", old));
    ImportSettings& s = m_context.m_settings;
    s.b_add_serial = 0, s.b_nocopy = 0, s.b_overwrite = 1;
    // The disk fills up while the first picture is written over an earlier copy, and the card is
    // pulled (the third picture is gone) while the second one is copied.
    FaultInjector faults;
    faults.Fail(FileOperation::Write, Out() + "240501_100000.JPG");
    m_view.At("Status: T115(", 2, [&] { std::remove(vanishing.c_str()); });

    Run();

    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), old);
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG"}));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 2}));
    EXPECT_TRUE(Logged("Box(information): T120(0.0|0|0|0)"));
    EXPECT_FALSE(m_context.m_files.Entry(0).copied);
    EXPECT_TRUE(m_context.m_files.Entry(1).copied);
    EXPECT_FALSE(m_context.m_files.Entry(2).copied);
}

}  // namespace
}  // namespace kalvo::test
