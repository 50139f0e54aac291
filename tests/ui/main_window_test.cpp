#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/builtin_strings.h"
#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"
#include "ui/window_fixture.h"

namespace kalvo::test {
namespace {

using namespace ids;

// The settings the controls show come back cleaned, as a run needs them, and the controls then show
// the cleaned values.
TEST_F(WindowTest, ControlValuesComeBackCleaned) {
    Open();
    struct Case {
        int id;
        const char* typed;
        std::string ImportSettings::*setting;
        const char* stored;
        const char* shown;
    } cases[] = {
        {kOutputFolder, "  /lib/a*b ", &ImportSettings::outdir, "/lib/a_b/", "/lib/a_b/"},
        {kOutputFolder, "/lib/a*b/", &ImportSettings::outdir, "/lib/a*b/", "/lib/a*b/"},
        {kInputFolders, " /a , /b,", &ImportSettings::indir, "/a/,/b/,", "/a/,/b/,"},
        {kNamePattern, "%Y-%m-%d.JPG", &ImportSettings::naming, "%Y-%m-%d", "%Y-%m-%d"},
        {kNamePattern, "", &ImportSettings::naming, "%y%m%d_%H%M%S", "%y%m%d_%H%M%S"},
        {kThumbnailPattern, "a:b*c", &ImportSettings::thumbnaming, "a_b_c", "a_b_c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_window->Controls().SetText(c.id, c.typed);
        m_window->TakeControlValues();
        EXPECT_EQ(m_window->Context().m_settings.*c.setting, c.stored);
        EXPECT_EQ(Text(c.id), c.shown);
    }
}

TEST_F(WindowTest, SizesAreClampedAndShownClamped) {
    Open();
    const struct {
        const char* typed;
        int size;
    } cases[] = {{"10", 16}, {"5000", 3200}, {"abc", 16}, {"-5", 16}, {"99999", 3200}, {" 320px", 320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_window->Controls().SetText(kThumbnailWidth, c.typed);
        m_window->Controls().SetText(kThumbnailHeight, c.typed);
        m_window->TakeControlValues();
        EXPECT_EQ(m_window->Context().m_settings.thumbwidth, c.size);
        EXPECT_EQ(m_window->Context().m_settings.thumbheight, c.size);
        EXPECT_EQ(Text(kThumbnailWidth), std::to_string(c.size));
    }
}

// Whatever is typed, the window keeps working: a huge pattern, bytes of every kind.
TEST_F(WindowTest, HostileTextsAreKeptOrCleanedNeverACrash) {
    Open();
    std::string bytes;
    for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
    m_window->Controls().SetText(kNamePattern, std::string(10000, '%'));
    m_window->Controls().SetText(kOutputFolder, bytes);
    m_window->Controls().SetText(kInputFolders, bytes);
    m_window->TakeControlValues();
    EXPECT_FALSE(m_window->Context().m_settings.naming.empty());
    EXPECT_FALSE(Text(kStatus).empty());
}

TEST_F(WindowTest, PreviewFollowsTheLastEditedField) {
    Open();
    m_window->Controls().SetChecked(kThumbnails, true);
    m_window->Controls().SetText(kNamePattern, "IMG_%o");
    EXPECT_EQ(Text(kStatus).rfind("命名規則プレビュー:\n", 0), 0u) << Text(kStatus);
    EXPECT_NE(Text(kStatus).find("出力ファイル名: [IMG_SAMPLE00001.JPG]"), std::string::npos) << Text(kStatus);
    m_window->Controls().SetText(kThumbnailPattern, "T_%o");
    EXPECT_EQ(Text(kStatus).rfind("サムネイル命名規則プレビュー:\n", 0), 0u) << Text(kStatus);
    EXPECT_NE(Text(kStatus).find("出力ファイル名: [T_SAMPLE00001.JPG]"), std::string::npos) << Text(kStatus);
}

TEST_F(WindowTest, ExecuteWithoutACardSaysSo) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\n");
    Open();
    Click(kExecute);
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(m_messages->shown[0].text, BuiltInText(kNoCardText));
    EXPECT_EQ(m_messages->shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(m_window->WorkerAlive());
}

TEST_F(WindowTest, RunFromTheExecuteButtonCopiesTheCardAndGivesTheControlsBack) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\n");
    InsertCard('E', 3);
    Open();
    EXPECT_EQ(Text(kCardList), m_temp / "volumes/E/DCIM/");

    Click(kExecute);
    // The worker waits for the plan to be confirmed: the run is on, and only the abort button and
    // the displays are usable.
    ASSERT_TRUE(WaitFor([this] { return Text(kStatus) == BuiltInText(113); }));
    EXPECT_TRUE(Enabled(kAbort));
    for (int id : {kExecute, kOutputFolder, kNamePattern, kExit, kSave, kAutoDetect, kThumbnails})
        EXPECT_FALSE(Enabled(id)) << id;
    Grab("kalvo-window-confirming.png");
    m_window->close();
    EXPECT_TRUE(m_window->isVisible());
    ASSERT_FALSE(m_messages->shown.empty());
    EXPECT_EQ(m_messages->shown.back().text, BuiltInText(130));

    QTest::keyClick(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(),
                    Qt::Key_Return);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"050214_100000.JPG", "050214_100001.JPG", "050214_100002.JPG"}));
    EXPECT_EQ(Text(kStatus).rfind("終了しました\n正常3個", 0), 0u) << Text(kStatus);
    EXPECT_EQ(Text(kFileCount), "   3/\n   3");
    EXPECT_TRUE(Enabled(kExecute));
    EXPECT_FALSE(Enabled(kAbort));
    Grab("kalvo-window-after-run.png");
}

}  // namespace
}  // namespace kalvo::test
