// kalvo-cli deleting its sources into a library on a drive that damages one copy once it is written
// (flipfs, a pass-through drive of this folder): the copy is read back from what the drive stored,
// found unequal to its source, and the source stays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "support/picture_check.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;

class CliFlippingDrive : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/dev/fuse")) GTEST_SKIP() << "FUSE is absent (no /dev/fuse)";
        m_box.InstallEnglish();
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(WriteSmallPicture(Card(i), {"2006:05:0" + std::to_string(i) + " 10:00:00",
                                                    static_cast<uint32_t>(i)}));
        std::filesystem::create_directories(m_box / "stored");
        std::filesystem::create_directories(Drive());
        const ChildOutcome mounted = m_box.RunCommand(
            {std::string(KALVO_BIN_DIR) + "/flipfs", m_box / "stored", Drive(), Card(kChosen)});
        ASSERT_EQ(mounted.exitCode, 0) << mounted.out << mounted.err;
        m_mounted = true;
    }

    void TearDown() override {
        if (!m_mounted) return;
        // Lazily, so that a run that left a file open on the drive does not keep it mounted.
        m_box.RunCommand({"/usr/bin/fusermount3", "-u", "-z", Drive()});
    }

    std::string Card(int i) const { return m_box / ("card/IMG_000" + std::to_string(i) + ".JPG"); }
    std::string Drive() const { return m_box / "drive"; }

    static constexpr int kChosen = 2;
    CliSandbox m_box;
    bool m_mounted = false;
};

TEST_F(CliFlippingDrive, ACopyDamagedOnTheDiskKeepsItsSource) {
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 1; i <= 3; ++i) pictures.push_back(FileBytes(Card(i)));

    const ChildOutcome run = m_box.Run(
        {"-autodetect", "off", "-indir", m_box / "card/", "-outdir", Drive() + "/%Y%m%d/", "-deleteorg", "on"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr("the copy does not read back equal to " + Card(kChosen))) << run.err;
    // The damaged copy never took a name; the good ones did, and only their sources went.
    EXPECT_EQ(FilesUnder(Drive()), (std::vector<std::string>{"20060501/060501_100000.JPG", "20060503/060503_100000.JPG"}));
    EXPECT_TRUE(FileBytes(Drive() + "/20060501/060501_100000.JPG") == pictures[0]);
    EXPECT_TRUE(FileBytes(Drive() + "/20060503/060503_100000.JPG") == pictures[2]);
    EXPECT_EQ(FilesUnder(m_box / "card"), std::vector<std::string>{"IMG_0002.JPG"});
    EXPECT_TRUE(FileBytes(Card(kChosen)) == pictures[kChosen - 1]) << "the source was touched";
}

}  // namespace
}  // namespace kalvo::test
