/*
 * Checks the texts shown during and after an import: durations, counts, progress lines, the
 * summary and the closing messages. FakeTexts stands in for the string table and writes a text as
 * T, its number and its arguments, so an expected string shows which texts were joined, in what
 * order and with which values. The statistics are changed step by step within a test, so a later
 * expectation depends on the fields set before it.
 */
#include "engine/model/run_texts.h"

#include <gtest/gtest.h>

#include "engine/run/run_fakes.h"

namespace kalvo::test {
namespace {

// The hours wrap at 24 with no day shown: 3 * 86400 + 7384 leaves 7384 seconds, which is 2:03:04,
// and exactly one day reads as 0:00:00.
TEST(RunTextsTest, DurationsDropWholeDays) {
    struct Row {
        int64_t seconds;
        int hours, minutes, seconds_;
    };
    const Row rows[] = {
        {0, 0, 0, 0},          {59, 0, 0, 59},        {61, 0, 1, 1},   {3599, 0, 59, 59},
        {3600, 1, 0, 0},       {86399, 23, 59, 59},   {86400, 0, 0, 0}, {25 * 3600, 1, 0, 0},
        {3 * 86400 + 7384, 2, 3, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        const ClockDuration d = RunTexts::SplitDuration(row.seconds);
        EXPECT_EQ(d.hours, row.hours);
        EXPECT_EQ(d.minutes, row.minutes);
        EXPECT_EQ(d.seconds, row.seconds_);
    }
}

// Both counts are padded on the left to four places, which keeps the two lines aligned.
TEST(RunTextsTest, FileCountAndMebibytes) {
    EXPECT_EQ(RunTexts::FileCount(0, 0), "   0/\n   0");
    EXPECT_EQ(RunTexts::FileCount(12, 3456), "  12/\n3456");
    EXPECT_DOUBLE_EQ(RunTexts::Mebibytes(3 * 1048576.0), 3.0);
}

TEST(RunTextsTest, ProgressTextsShowTheFolderAndTheLine) {
    FakeTexts table;
    const RunTexts texts(table);
    EXPECT_EQ(texts.Collecting("/media/card/DCIM/100CANON/*.*"), "T109/media/card/DCIM/100CANON");
    EXPECT_EQ(texts.Collecting("*.*"), "T109*.*");
    EXPECT_EQ(texts.Naming("1/2 (50%) /a.JPG"), "T1101/2 (50%) /a.JPG");
}

TEST(RunTextsTest, TimeLeftAppearsOnceSomethingIsCopied) {
    FakeTexts table;
    const RunTexts texts(table);
    ImportStats stats;
    stats.totalBytes = 4 * 1048576.0;
    // With nothing copied there is no speed to reckon from, so T116, the time left, is not added.
    EXPECT_EQ(texts.Copying("s", "d", stats, 0), "T115(s|d|0.0|4.0|0|0|0)");

    stats.copiedBytes = 1048576.0;
    // One of 4 MiB in 100 seconds makes 400 seconds for the whole, so 300 are left: 0|5|0. The
    // 1|40 at the end of T115 is the time gone by.
    EXPECT_EQ(texts.Copying("s", "d", stats, 100), "T115(s|d|1.0|4.0|0|1|40)T116(0|5|0)");
    stats.copiedBytes = 3 * 1048576.0;
    // 100 / 3 x 4 = 133.33 truncates to 133, so 33 seconds are left.
    EXPECT_EQ(texts.Copying("s", "d", stats, 100), "T115(s|d|3.0|4.0|0|1|40)T116(0|0|33)");
    stats.copiedBytes = 5 * 1048576.0;  // more than planned: the estimate is negative and not shown
    EXPECT_EQ(texts.Copying("s", "d", stats, 100), "T115(s|d|5.0|4.0|0|1|40)");
}

TEST(RunTextsTest, SummaryAndClosingMessagesAddTheirParts) {
    FakeTexts table;
    const RunTexts texts(table);
    ImportStats stats;
    stats.copiedCount = 5, stats.deletedCount = 4, stats.thumbCount = 3, stats.rotatedCount = 2, stats.errorCount = 1;
    stats.copiedBytes = 1572864.0;
    // 3661 seconds are 1|1|1, and 1572864 bytes are 1.5 MiB. The later parts, T118 and on, are
    // added only once their counts are above zero.
    EXPECT_EQ(texts.Summary(stats, 3661), "T117(5|4|3|2|1|1.5|1|1|1)");
    stats.thumbSerialCount = 2;
    EXPECT_EQ(texts.Summary(stats, 0), "T117(5|4|3|2|1|1.5|0|0|0)T118(0|2)");
    stats.skipCount = 7;
    EXPECT_EQ(texts.Summary(stats, 0), "T117(5|4|3|2|1|1.5|0|0|0)T118(0|2)T119(7)");
    stats.companionCount = 6;
    EXPECT_EQ(texts.Summary(stats, 0), "T117(5|4|3|2|1|1.5|0|0|0)T118(0|2)T119(7)T421(6)");
    stats.companionCount = 0;

    // 90061 seconds are a day and 3661 seconds, and the day is dropped. The last argument adds
    // T121 only when it is 0; neither -1 nor 2 does.
    EXPECT_EQ(texts.FinishedMessage(stats, 90061, 0), "T120(1.5|1|1|1)T121");
    EXPECT_EQ(texts.FinishedMessage(stats, 0, -1), "T120(1.5|0|0|0)");
    EXPECT_EQ(texts.FinishedMessage(stats, 0, 2), "T120(1.5|0|0|0)");

    EXPECT_EQ(texts.NothingCopiedMessage(stats, 0), "T122T123(7)T124");
    EXPECT_EQ(texts.NothingCopiedMessage(stats, 1), "T122T123(7)");
    // Files skipped as imported before are counted apart from those skipped for their names.
    stats.importedBeforeCount = 3;
    EXPECT_EQ(texts.Summary(stats, 0), "T117(5|4|3|2|1|1.5|0|0|0)T118(0|2)T119(7)T332(3)");
    // The 3 files imported before are part of the 7 skipped, so this message splits them as 4 and
    // 3, while the summary above keeps the full 7. Once all 7 were imported before, T123 has
    // nothing left to tell and is left out.
    EXPECT_EQ(texts.NothingCopiedMessage(stats, 0), "T122T123(4)T335(3)T124");
    stats.importedBeforeCount = 7;
    EXPECT_EQ(texts.NothingCopiedMessage(stats, 1), "T122T335(7)");
    stats.skipCount = 0;
    stats.importedBeforeCount = 0;
    EXPECT_EQ(texts.NothingCopiedMessage(stats, 0), "T122");
}

// The summary's backups share its short first line, so that the status control holds no more lines
// than before; the closing message gives them a line of their own.
TEST(RunTextsTest, BackupsShareTheFirstLineOfTheSummary) {
    // A 117 of two lines and a 120 that ends its line, as the string tables' are.
    struct TableLike : FakeTexts {
        std::string Format(int id, const std::vector<TextArg>& args) const override {
            if (id == 117) return "Finished\nOK";
            return id == 120 ? "Finished (1.0)\n" : FakeTexts::Format(id, args);
        }
    } tableLike;
    const RunTexts likeTable(tableLike);
    // The backup text goes in before the first line break of text 117, not at the end of the whole
    // text.
    EXPECT_EQ(likeTable.Summary(ImportStats{.backupCount = 3}, 0), "Finished  T312(3|0)\nOK");
    // This text 120 ends its own line, so no second line break is added; the fake one further down
    // does not, and there the message puts one in before T312.
    EXPECT_EQ(likeTable.FinishedMessage(ImportStats{.backupCount = 3}, 0, -1), "Finished (1.0)\nT312(3|0)");
    FakeTexts fake;
    const RunTexts texts(fake);
    ImportStats stats;
    stats.backupFailedCount = 1;
    stats.skipCount = 2;
    // A failed backup alone is enough to show T312. Without a line break in text 117 it follows
    // that text directly, still ahead of the skipped files.
    EXPECT_EQ(texts.Summary(stats, 0), "T117(0|0|0|0|0|0.0|0|0|0)  T312(0|1)T119(2)");
    EXPECT_EQ(texts.FinishedMessage(stats, 0, 0), "T120(0.0|0|0|0)T121\nT312(0|1)");
}

}  // namespace
}  // namespace kalvo::test
