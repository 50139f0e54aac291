#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/run/run_import_fixture.h"
#include "mkcard/mkcard.h"
#include "platform/files.h"
#include "support/memory_source.h"

namespace kalvo::test {
namespace {

std::vector<uint8_t> BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A run whose card is no folder: the card service hands out a source held in memory, so every read
// (listing, metadata, copy, check) and the deletion must go through it. Nothing of it is on the disk.
class MemorySourceRunTest : public ImportRunTest {
protected:
    MemorySourceRunTest() {
        m_input.settings.b_deleteok = 1;
        m_cards.sources[Card()] = m_card;
    }

    // A JPEG shot at `shot` in the card's DCIM folder, made on the disk and moved into memory; returns
    // the path the run knows it by.
    std::string AddMemoryPicture(const std::string& name, const std::string& shot, uint32_t seed) {
        const std::string onDisk = AddPicture(name, shot, seed);
        const std::string bytes = ReadTextFile(onDisk);
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(DeleteFile(onDisk));
        m_card->Add("DCIM/100CANON/" + name, BytesOf(bytes), mkcard::LocalTimeOf(shot));
        m_bytes[Card() + "DCIM/100CANON/" + name] = bytes;
        return Card() + "DCIM/100CANON/" + name;
    }

    std::string CopyOf(const std::string& name) const { return ReadTextFile(Out() + name); }

    const std::vector<FileProblem>& ProblemsOf(size_t index) const {
        return m_view.outcomes.at(index).problems;
    }

    std::shared_ptr<MemorySource> m_card = std::make_shared<MemorySource>(Card(), 'G');
    std::map<std::string, std::string> m_bytes;
};

TEST_F(MemorySourceRunTest, CollectsNamesCopiesAndDeletesThroughTheSource) {
    const std::string first = AddMemoryPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string second = AddMemoryPicture("IMG_0002.JPG", "2024:05:01 10:00:07", 2);
    m_card->Add("DCIM/100CANON/NOTES.TXT", BytesOf("not a picture"), 0);

    Run();

    // Named by the EXIF dates read from memory, holding the bytes held there.
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100007.JPG"}));
    EXPECT_EQ(CopyOf("240501_100000.JPG"), m_bytes[first]);
    EXPECT_EQ(CopyOf("240501_100007.JPG"), m_bytes[second]);
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 2, .deleted = 2}));
    EXPECT_FALSE(m_card->Holds(first));
    EXPECT_FALSE(m_card->Holds(second));
    EXPECT_TRUE(m_card->Holds(Card() + "DCIM/100CANON/NOTES.TXT"));
    // The activity shows on the source's own drive, G: the card service knows no volume there.
    const std::vector<std::string> activity = Lines("Activity: ");
    EXPECT_FALSE(activity.empty());
    for (const std::string& line : activity) EXPECT_EQ(line.rfind("Activity: 6=", 0), 0u) << line;
}

TEST_F(MemorySourceRunTest, AReadThatFailsMidFileLeavesNoCopyAndKeepsTheSource) {
    AddMemoryPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string broken = AddMemoryPicture("IMG_0002.JPG", "2024:05:01 10:00:07", 2);
    // The EXIF block at the start still reads: the file is named, and its copy fails halfway.
    m_card->FailReadsAfter(broken, m_bytes[broken].size() / 2);

    Run();

    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"240501_100000.JPG"});
    EXPECT_TRUE(m_card->Holds(broken));
    ASSERT_EQ(m_view.outcomes.size(), 2u);
    ASSERT_EQ(ProblemsOf(1).size(), 1u);
    EXPECT_EQ(ProblemsOf(1)[0].step, FileStep::Copy);
    EXPECT_NE(ProblemsOf(1)[0].reason.find(broken), std::string::npos) << ProblemsOf(1)[0].reason;
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .deleted = 1, .errors = 1}));
}

TEST_F(MemorySourceRunTest, ADeleteThatFailsKeepsTheSourceAndTheCopy) {
    const std::string stuck = AddMemoryPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    m_card->FailDelete(stuck, EBUSY);

    Run();

    EXPECT_EQ(CopyOf("240501_100000.JPG"), m_bytes[stuck]);
    EXPECT_TRUE(m_card->Holds(stuck));
    ASSERT_EQ(m_view.outcomes.size(), 1u);
    ASSERT_EQ(ProblemsOf(0).size(), 1u);
    EXPECT_EQ(ProblemsOf(0)[0].step, FileStep::Delete);
    EXPECT_NE(ProblemsOf(0)[0].reason.find(stuck), std::string::npos) << ProblemsOf(0)[0].reason;
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 1}));
}

// The content tests of the collision rules compare the library's file with the source through the
// source itself: its paths are no files here, so a test that read them from the disk would find
// them different and copy or keep what the rule would not.
TEST_F(MemorySourceRunTest, CollisionRulesCompareContentThroughTheSource) {
    struct Case {
        const char* name;
        void (*rule)(ImportSettings&);
        bool smart;
        bool deleting;
        bool pair;  // a RAW file beside the JPEG, its copy in the library too
        SummaryCounts summary;
    };
    const Case cases[] = {
        {"SmartOverwriteSkipsThePicturesOwnCopy", Overwrite, true, false, false, {.skips = 1}},
        {"SmartSerialSkipsThePicturesOwnCopy", Serial, true, false, false, {.skips = 1}},
        {"SmartSerialSkipsAPairWhoseCopiesAreThere", Serial, true, false, true, {.skips = 2}},
        // A run that deletes its sources replaces only a file holding its own source's bytes.
        {"DeletingOverwriteReplacesTheSameBytes", Overwrite, false, true, false, {.copied = 1, .deleted = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_card = std::make_shared<MemorySource>(Card(), 'G');
        m_cards.sources[Card()] = m_card;
        std::filesystem::remove_all(Out());
        ASSERT_TRUE(CreateFolder(Out()));
        const std::string picture = AddMemoryPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
        ASSERT_TRUE(WriteTextFile(Out() + "240501_100000.JPG", m_bytes[picture]));
        if (c.pair) {
            m_card->Add("DCIM/100CANON/IMG_0001.CR3", BytesOf("raw"), mkcard::LocalTimeOf("2024:05:01 10:00:00"));
            ASSERT_TRUE(WriteTextFile(Out() + "240501_100000.CR3", "raw"));
        }
        c.rule(m_input.settings);
        m_input.settings.m_extensions = {"JPG", "CR3"};
        m_input.settings.m_SMARTREPLACE = c.smart;
        m_input.settings.b_deleteok = c.deleting;

        Run();

        EXPECT_EQ(Summary(), c.summary);
        EXPECT_EQ(FilesIn(Out()).size(), c.pair ? 2u : 1u);
        EXPECT_EQ(CopyOf("240501_100000.JPG"), m_bytes[picture]);
        EXPECT_EQ(m_card->Holds(picture), !c.deleting);
    }
}

}  // namespace
}  // namespace kalvo::test
