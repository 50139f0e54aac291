#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTimer>
#include <QToolTip>
#include <QMenu>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/builtin_strings.h"
#include "app/program_version.h"
#include "mkcard/mkcard.h"
#include "platform/file_fault_hook.h"
#include "platform/mock_udisks_bus.h"
#include "ui/confirm_dialog.h"
#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"
#include "ui/options_dialog.h"
#include "progress/panel_progress_display.h"
#include "ui/static_control.h"
#include "support/hang_guard.h"
#include "support/silent_bus.h"
#include "ui/window_fixture.h"

namespace kalvo::test {
namespace {

using namespace ids;

// The confirmation dialog of a run that waits for the user, found among the top-level windows.
QDialog* ConfirmationShown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog != nullptr && dialog->isVisible() &&
            dialog->findChild<QTreeView*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
            return dialog;
    }
    return nullptr;
}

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
        {kNamePattern, "%Y-%m-%d.JPG", &ImportSettings::naming, "%Y-%m-%d", "%Y-%m-%d"},
        {kNamePattern, "", &ImportSettings::naming, "%y%m%d_%H%M%S", "%y%m%d_%H%M%S"},
        {kThumbnailPattern, "a:b*c", &ImportSettings::thumbnaming, "a_b_c", "a_b_c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_window->Controls().SetText(c.id, c.typed);
        m_window->TakeControlValues();
        EXPECT_EQ(m_window->State().settings.*c.setting, c.stored);
        EXPECT_EQ(Text(c.id), c.shown);
    }
    const struct {
        const char* typed;
        StringList stored;
        const char* shown;
    } lists[] = {
        {" /a , /b,", {"/a/", "/b/", ""}, "/a/,/b/,"},
        {" /a , \"/Trip, Paris\" ", {"/a/", "/Trip, Paris/"}, "/a/,\"/Trip, Paris/\""},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.typed);
        m_window->Controls().SetText(kInputFolders, c.typed);
        m_window->TakeControlValues();
        EXPECT_EQ(m_window->State().settings.indir, c.stored);
        EXPECT_EQ(Text(kInputFolders), c.shown);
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
        EXPECT_EQ(m_window->State().settings.thumbwidth, c.size);
        EXPECT_EQ(m_window->State().settings.thumbheight, c.size);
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
    EXPECT_FALSE(m_window->State().settings.naming.empty());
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
    EXPECT_TRUE(m_window->Run().Idle());
}

// A failure of the run itself reaches the window through the engine's report, as it reaches the
// terminal: an input folder that is not there is named in an error box before the closing message,
// in the words of the window's texts (its own Japanese here) and the system's (the C locale's).
TEST_F(WindowTest, InputFolderThatIsNotThereIsShownAsAnError) {
    const std::string missing = m_temp / "nonexistent/DCIM/";
    WriteSettings("b_auto_detect=0\nb_manual_detect=1\nindir=" + missing + "\n");
    Open();
    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_EQ(m_messages->shown.size(), 2u);
    EXPECT_EQ(m_messages->shown[0].text,
              "フォルダのオープン中 " + missing + ": No such file or directory");
    EXPECT_EQ(m_messages->shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(m_messages->shown[1].text, BuiltInText(122));
}

// The number of picture threads is taken with the command line: a value that is none is shown as a
// refused command line, and the run that the command line asked for does not start.
TEST_F(WindowTest, WorkerCountThatIsNoNumberIsShownAsACommandLineError) {
    const char* saved = std::getenv("KALVO_WORKERS");
    const std::string before = saved != nullptr ? saved : "";
    setenv("KALVO_WORKERS", "65", 1);
    InsertCard('E', 1);
    Open({"-autodetect", "on", "-autoexec"});
    if (saved != nullptr) {
        setenv("KALVO_WORKERS", before.c_str(), 1);
    } else {
        unsetenv("KALVO_WORKERS");
    }
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(m_messages->shown[0].text,
              "Illegal Environment Error:\nKALVO_WORKERS=65\n(a number from 1 to 64)\n");
    EXPECT_EQ(m_messages->shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(m_window->Run().Idle());
    EXPECT_TRUE(FilesIn(Out()).empty());
}

// A refused command line is told over the finished window, and none of its options is taken: the
// controls show the settings file's values, in the states the run's phase gives them.
TEST_F(WindowTest, ARefusedCommandLineIsToldOverTheFinishedWindowAndTakesNothing) {
    WriteSettings("b_auto_detect=0\nb_manual_detect=1\nindir=" + (m_temp / "in/") + "\n");
    std::string status;
    bool abortEnabled = true;
    m_whileShown = [&](const RecordingPresenter::Message&) {
        status = Text(kStatus);
        abortEnabled = Enabled(kAbort);
    };
    Open({"-outdir", "/elsewhere/", "-deleteorg", "on", "-nosuch"});
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(status, BuiltInText(107)) << "the window was not finished";
    EXPECT_FALSE(abortEnabled);
    EXPECT_EQ(Text(kOutputFolder), Out());
    EXPECT_FALSE(m_window->Controls().IsChecked(kDeleteSources));
    EXPECT_EQ(m_window->State().settings.outdir, Out());
}

// A refused command line is told in the words of the language module, like every other text.
TEST_F(WindowTest, ARefusedCommandLineIsToldInTheModulesWords) {
    std::string module = ReadTextFile(std::string(KALVO_BIN_DIR) + "/modules/kalvo_en");
    module.replace(module.find("Unknown option : %s"), 19, "No such option: %s");
    ASSERT_TRUE(WriteTextFile(m_temp / "bin/kalvo_en", module));
    Open({"-nosuch"});
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(m_messages->shown[0].text, "No such option: -nosuch");
    EXPECT_EQ(m_messages->shown[0].icon, MessageIcon::Error);
}

// The card box is narrower than any card's path: each card shows on a line of its own by its
// volume's name and its folder on it, and the whole paths are its tool tip.
TEST_F(WindowTest, EachCardShowsOnALineOfItsOwnByItsLabel) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\n");
    InsertCard('E', 1);
    InsertCard('F', 1);
    Open();
    EXPECT_EQ(Text(kCardList), "E/DCIM/\nF/DCIM/");
    auto* box = qobject_cast<QPlainTextEdit*>(m_window->Controls().Widget(kCardList));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toolTip().toStdString(), (m_temp / "volumes/E/DCIM/") + "\n" + (m_temp / "volumes/F/DCIM/"));
    const QRect shown = box->contentsRect();
    const QRectF second = box->document()->documentLayout()->blockBoundingRect(box->document()->lastBlock());
    EXPECT_LE(second.bottom(), shown.height()) << "the second card is in sight";
    EXPECT_LE(box->fontMetrics().horizontalAdvance("E/DCIM/"), shown.width());
}

TEST_F(WindowTest, RunFromTheExecuteButtonCopiesTheCardAndGivesTheControlsBack) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\n");
    InsertCard('E', 3);
    Open();
    EXPECT_EQ(Text(kCardList), "E/DCIM/");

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

    ASSERT_TRUE(WaitFor([] { return ConfirmationShown() != nullptr; }));
    QTest::keyClick(ConfirmationShown(), Qt::Key_Return);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"050214_100000.JPG", "050214_100001.JPG", "050214_100002.JPG"}));
    EXPECT_EQ(Text(kStatus).rfind("終了しました\n正常3個", 0), 0u) << Text(kStatus);
    EXPECT_EQ(Text(kFileCount), "   3/\n   3");
    EXPECT_TRUE(Enabled(kExecute));
    EXPECT_FALSE(Enabled(kAbort));
    Grab("kalvo-window-after-run.png");
}

// The counters a run leaves are the window's: the next run numbers its files after them, and closing
// the window keeps them.
TEST_F(WindowTest, TheNextRunCountsOnFromTheRunBefore) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=0\nnaming=%c_%o\n");
    InsertCard('E', 1);
    Open();
    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"001_IMG_0000.JPG", "002_IMG_0000.JPG"}));

    m_window->close();
    const std::string saved = ReadTextFile(m_temp / "bin/Kalvo.ini");
    EXPECT_NE(saved.find("\nm_counter_byday=3\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nm_counter_odd=2\n"), std::string::npos) << saved;
}

// Run by the test entry WindowTest.OnADisplayWithoutGl, whose X server offers no GL: the window says
// so once and imports as ever.
TEST_F(WindowTest, WithoutGlTheFailureIsShownOnceAndRunsStillCopy) {
    if (qEnvironmentVariableIsEmpty("KALVO_TEST_NO_GL")) GTEST_SKIP() << "needs a display without GL";
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=0\n");
    InsertCard('E', 3);
    Open();
    ASSERT_TRUE(WaitFor([this] { return !m_messages->shown.empty(); }));
    EXPECT_EQ(m_messages->shown[0].text, "OpenGLの初期化に失敗しました");
    EXPECT_EQ(m_messages->shown[0].icon, MessageIcon::Warning);

    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()).size(), 3u);
    EXPECT_EQ(Text(kStatus).rfind("終了しました\n正常3個", 0), 0u) << Text(kStatus);
    const auto gl = std::count_if(m_messages->shown.begin(), m_messages->shown.end(),
                                  [](const auto& m) { return m.text == "OpenGLの初期化に失敗しました"; });
    EXPECT_EQ(gl, 1) << m_messages->shown.back().text;
}

// The strip of a run: one entry per file, in order. The timer is too slow here to scroll anything, but
// each entry completes the scroll before it, and so does the end of the run: the last entry is then
// at the bottom of the visible part and the logo below it.
TEST_F(WindowTest, StripShowsOneEntryPerFileInOrder) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=0\nm_picbar_time=3600000\n");
    InsertCard('E', 3);
    const std::string folder = m_temp / "volumes/E/DCIM/100TEST/";
    std::filesystem::remove(folder + "IMG_0001.JPG");
    ASSERT_TRUE(mkcard::WriteMovie(folder + "MVI_0001.MOV", 4096, mkcard::LocalTimeOf("2005:02:14 10:00:01")));
    Open();
    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_EQ(FilesIn(Out()).size(), 3u);
    Grab("kalvo-window-strip.png");

    const auto* display = dynamic_cast<const PanelProgressDisplay*>(&m_window->Display());
    ASSERT_NE(display, nullptr);
    const QImage strip = display->Strip().Surface();
    const int width = display->Strip().Width();
    const int bottom = display->Strip().VisibleHeight();
    const int picture = 6 * width / 8;  // the 64 x 48 pictures, decoded at one eighth
    const int movie = width * 48 / 64;
    const auto band = [&](int top, int height) { return strip.pixelColor(width / 2, top + height / 2); };
    const QColor movieFill(64, 64, 128);
    // Each picture's own colours (the card's pictures differ), the movie's fill between them, and the
    // idle strip above the first entry.
    const QColor first = band(bottom - 2 * picture - movie, picture);
    const QColor last = band(bottom - picture, picture);
    EXPECT_EQ(band(bottom - picture - movie, movie), movieFill);
    EXPECT_NE(first, movieFill);
    EXPECT_NE(last, movieFill);
    EXPECT_NE(first, last);
}

struct ConfirmCase {
    const char* name;
    std::function<void(WindowTest&, QDialog&)> answer;
    size_t copied;
    const char* closing;  // the start of the status text at the end
};

void PrintTo(const ConfirmCase& c, std::ostream* out) { *out << c.name; }

class ConfirmTest : public WindowTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, AnswerDecidesTheRun) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\n");
    InsertCard('E', 2);
    Open();
    Click(kExecute);
    ASSERT_TRUE(WaitFor([] { return ConfirmationShown() != nullptr; }));
    QDialog& dialog = *ConfirmationShown();
    auto* list = dialog.findChild<QTreeView*>();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "IMG_0000.JPG");
    EXPECT_EQ(list->model()->index(1, 3).data().toString(), "050214_100001.JPG");
    EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8(BuiltInText(145)));

    GetParam().answer(*this, dialog);

    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(FilesIn(Out()).size(), GetParam().copied);
    EXPECT_EQ(Text(kStatus).rfind(GetParam().closing, 0), 0u) << Text(kStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmTest,
    ::testing::Values(
        ConfirmCase{"Continue", [](WindowTest&, QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 2, "終了しました"},
        ConfirmCase{"Stop", [](WindowTest&, QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0, "中止しました"},
        // The abort button of the main window ends the wait too.
        ConfirmCase{"Abort", [](WindowTest& t, QDialog&) { t.ClickAbort(); }, 0, "中止しました"}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

// How the window answered a drag of `files`, delivered as the system delivers it: the drag enters,
// moves, and is dropped.
struct DropAnswer {
    bool entered = false;  // the enter was accepted
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool dropped = false;  // the drop was accepted
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

// `actions` are what the drag source offers; Shift, as a user holds it for a move, makes the
// source propose a move whenever it offers one.
DropAnswer Drag(QWidget& window, const std::vector<std::string>& files, Qt::DropActions actions) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    data.setUrls(urls);
    DropAnswer answer;
    QDragEnterEvent enter(QPoint(10, 10), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(enter.proposedAction(), actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
    QApplication::sendEvent(&window, &enter);
    answer.entered = enter.isAccepted();
    answer.enterAction = enter.dropAction();
    QDragMoveEvent move(QPoint(12, 12), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&window, &move);
    QDropEvent drop(QPointF(12, 12), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&window, &drop);
    answer.dropped = drop.isAccepted();
    answer.dropAction = drop.dropAction();
    return answer;
}

TEST_F(WindowTest, DropStartsARunWithoutACard) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\n");
    InsertCard('E', 2);
    std::filesystem::rename(m_temp / "volumes/E", m_temp / "loose");
    Open();
    EXPECT_TRUE(Text(kCardList).empty());

    const std::string folder = m_temp / "loose/DCIM/100TEST/";
    EXPECT_TRUE(Drag(*m_window, {folder + "IMG_0001.JPG", folder + "IMG_0000.JPG"}, Qt::CopyAction).dropped);

    EXPECT_FALSE(m_window->Run().Idle());
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"050214_100000.JPG", "050214_100001.JPG"}));
    EXPECT_TRUE(m_messages->shown.empty() || m_messages->shown.back().text.rfind("終了しました", 0) == 0);
}

// The desktop opens a medium with the program by its URI: the window imports that folder as a drop,
// not the cards in the drives, and tells the desktop how the run ended, the user being elsewhere.
TEST_F(WindowTest, AFileUriOnTheCommandLineIsImportedAsADropAndToldToTheDesktop) {
    if (const std::string missing = MockUDisksBus::MissingTools(); !missing.empty()) GTEST_SKIP() << missing;
    MockUDisksBus bus;
    ASSERT_TRUE(bus.StartTemplate("notification_daemon", "{}", "org.freedesktop.Notifications"))
        << bus.Error();
    ScopedVariable session("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\n");
    InsertCard('E', 2);
    std::filesystem::rename(m_temp / "volumes/E", m_temp / "my card");
    InsertCard('F', 3);
    Open({"file://" + m_temp.Path() + "/my%20card"});
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"050214_100000.JPG", "050214_100001.JPG"}));
    ASSERT_FALSE(m_window->isActiveWindow());
    const std::string told = "Notify \"Kalvo\" 0 \"kalvo\" \"Kalvo\" \"終了しました\n正常2個 ";
    EXPECT_TRUE(WaitFor([&] { return bus.Log().find(told) != std::string::npos; })) << bus.Log();
}

// A notification service that takes the connection and never answers leaves the window free: the
// run's end is back in the event loop while its notification still waits, and the window, closed
// meanwhile, goes once the notification has given up, which leaves nothing of it behind.
TEST_F(WindowTest, ANotificationServiceThatNeverAnswersLeavesTheWindowFree) {
    SilentBus bus(m_temp / "silent-bus");
    ASSERT_TRUE(bus.Listening());
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=0\n");
    InsertCard('E', 1);
    Open();
    // Only now: the toolkit's accessibility bridge, which connects as the first window is built,
    // would wait on this bus for ever.
    ScopedVariable session("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    ASSERT_FALSE(m_window->isActiveWindow());
    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_TRUE(WaitFor([&] { return bus.Connected(); }));
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    ASSERT_TRUE(WaitFor([&turned] { return turned; }));
    EXPECT_TRUE(bus.ClientStays()) << "the window waited for the notification to give up";
    m_window->close();
    {
        HangGuard guard("a window whose notification waits");
        m_window.reset();
    }
    EXPECT_FALSE(bus.ClientStays()) << "the notification outlived the window";
}

// The window copies what is dropped and leaves the originals where they are: a drop is taken as a
// copy also when the drag proposes a move, since a source told of a move deletes its files; a drag
// that can only move is refused, and so is a drop during a run (which says why).
TEST_F(WindowTest, DropsAreTakenAsCopiesAndRefusedDuringARun) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\n");
    InsertCard('E', 1);
    std::filesystem::rename(m_temp / "volumes/E", m_temp / "loose");
    const std::vector<std::string> files{m_temp / "loose/DCIM/100TEST/IMG_0000.JPG"};
    Open();

    const DropAnswer moveOnly = Drag(*m_window, files, Qt::MoveAction);
    EXPECT_FALSE(moveOnly.entered);
    EXPECT_FALSE(moveOnly.dropped);
    EXPECT_TRUE(m_window->Run().Idle());

    const DropAnswer offered = Drag(*m_window, files, Qt::MoveAction | Qt::CopyAction);
    EXPECT_TRUE(offered.entered);
    EXPECT_EQ(offered.enterAction, Qt::CopyAction);
    EXPECT_TRUE(offered.dropped);
    EXPECT_EQ(offered.dropAction, Qt::CopyAction);
    // The run waits for its plan to be confirmed.
    ASSERT_TRUE(WaitFor([this] { return Text(kStatus) == BuiltInText(113); }));

    const DropAnswer duringRun = Drag(*m_window, files, Qt::MoveAction | Qt::CopyAction);
    EXPECT_TRUE(duringRun.entered);  // so that the drop comes, and is refused with a reason
    EXPECT_FALSE(duringRun.dropped);
    ASSERT_FALSE(m_messages->shown.empty());
    EXPECT_EQ(m_messages->shown.back().text, BuiltInText(128));

    ClickAbort();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_TRUE(std::filesystem::exists(files.front()));
}

TEST_F(WindowTest, AutomaticStartOnANewCardOnly) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_auto_start=1\nm_detect_time=50\n");
    Open();
    // No card: polls come and go, no run.
    QTest::qWait(200);
    EXPECT_TRUE(FilesIn(Out()).empty());

    InsertCard('E', 1);
    ASSERT_TRUE(WaitFor([this] { return FilesIn(Out()).size() == 1; }));
    ASSERT_TRUE(WaitForRunEnd());
    // The card stays in: later polls start nothing, so the copy made is not copied again.
    std::filesystem::remove(Out() + "050214_100000.JPG");
    QTest::qWait(300);
    EXPECT_TRUE(FilesIn(Out()).empty());
    EXPECT_TRUE(m_window->Run().Idle());
}

// The automatic start goes by the box as the user sees it. The polls are the timer's step called
// directly (its own period is long), so each one is a look at the cards at a known moment.
TEST_F(WindowTest, AnUntickedAutomaticStartBoxImportsNothing) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_auto_start=1\nb_deleteok=1\nm_detect_time=5000\n");
    Open();
    Click(kAutoStart);
    ASSERT_FALSE(m_window->Controls().IsChecked(kAutoStart));

    InsertCard('E', 1);
    m_window->PollForCards();
    EXPECT_EQ(Text(kCardList), "E/DCIM/");
    EXPECT_TRUE(m_window->Run().Idle());
    EXPECT_TRUE(FilesIn(Out()).empty());
    EXPECT_EQ(FilesIn(m_temp / "volumes/E/DCIM/100TEST"), (std::vector<std::string>{"IMG_0000.JPG"}));
}

// A card seen while the box was not ticked is no new card: neither ticking the box nor saving the
// settings imports it. The ticked box starts a run on the next new card without a save.
TEST_F(WindowTest, TickingTheAutomaticStartBoxActsOnTheNextNewCardOnly) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_auto_start=0\nm_detect_time=5000\n");
    InsertCard('E', 2);
    Open();
    m_window->PollForCards();
    Click(kAutoStart);
    ASSERT_TRUE(m_window->Controls().IsChecked(kAutoStart));
    m_window->PollForCards();
    EXPECT_TRUE(m_window->Run().Idle());
    Click(kSave);
    m_window->PollForCards();
    EXPECT_TRUE(m_window->Run().Idle());
    EXPECT_TRUE(FilesIn(Out()).empty());

    InsertCard('F', 1);
    m_window->PollForCards();
    EXPECT_FALSE(m_window->Run().Idle());
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(FilesIn(Out()).empty());
}

TEST_F(WindowTest, EnablingFollowsTheRadioButtonsAndTheSizeRule) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_thumb=1\nthumb_method=1\n");
    Open();
    EXPECT_FALSE(Enabled(kThumbnailWidth));
    EXPECT_TRUE(Enabled(kThumbnailHeight));
    EXPECT_FALSE(Enabled(kPadSwatch));
    EXPECT_FALSE(Enabled(kInputFolders));
    EXPECT_FALSE(Enabled(kEject));  // no card listed
    Click(kManualInput);
    EXPECT_TRUE(Enabled(kInputFolders));
    EXPECT_TRUE(Enabled(kAddInput));
    EXPECT_FALSE(Enabled(kCardList));
    EXPECT_FALSE(Enabled(kAutoStart));
    EXPECT_EQ(m_window->State().settings.b_auto_detect, 0);
    Click(kThumbnails);
    for (int id : {kThumbnailHeight, kThumbnailPattern, kThumbnailFolder, kSizeRule, kBrowseThumbnails})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(WindowTest, OverwriteWarnsOnEveryClickAndClearsDeletion) {
    WriteSettings("b_deleteok=1\n");
    Open();
    for (int click = 1; click <= 2; ++click) {
        m_window->Controls().SetChecked(kDeleteSources, true);
        Click(kOverwrite);
        ASSERT_EQ(m_messages->shown.size(), static_cast<size_t>(click));
        EXPECT_EQ(m_messages->shown.back().text, BuiltInText(140));
        EXPECT_EQ(m_messages->shown.back().icon, MessageIcon::Warning);
        EXPECT_FALSE(m_window->Controls().IsChecked(kDeleteSources));
        EXPECT_EQ(m_window->State().settings.b_deleteok, 0);
    }
}

// The language module next to the program decides the window's texts and size.
TEST_F(WindowTest, ModuleChoiceGivesTheWindowItsLanguageAndSize) {
    const std::string shelf = std::string(KALVO_BIN_DIR) + "/modules/";
    const struct {
        const char* name;
        std::vector<const char*> modules;
        const char* compact;
        const char* execute;
        bool small;
    } cases[] = {
        {"no module", {}, "0", "実行(&C)", false},
        {"english", {"kalvo_en"}, "0", "Exe&cute", false},
        {"english ignored in compact mode", {"kalvo_en"}, "1", "実行(&C)", false},
        {"compact with both small modules", {"kalvo_jp_small", "kalvo_en_small"}, "1", "実行(&C)", true},
        {"compact english", {"kalvo_en_small"}, "1", "Exe&cute", true},
    };
    QSize normal;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* module : {"kalvo_en", "kalvo_jp_small", "kalvo_en_small"})
            std::filesystem::remove(m_temp / ("bin/" + std::string(module)));
        for (const char* module : c.modules)
            std::filesystem::copy_file(shelf + module, m_temp / ("bin/" + std::string(module)));
        WriteSettings(std::string("[ProgramData2]\nbMiniSize=") + c.compact + "\n");
        m_window.reset();
        Open();
        EXPECT_EQ(Text(kExecute), c.execute);
        EXPECT_EQ(m_window->windowTitle(), "Kalvo");
        if (!c.small) normal = m_window->size();
        if (c.small) {
            EXPECT_LT(m_window->width() * m_window->height(), normal.width() * normal.height() * 3 / 4);
        }
        Grab(std::string("kalvo-window-") + c.name + ".png");
    }
}

TEST_F(WindowTest, EscAndTheCloseBoxAreRefusedDuringARun) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\n");
    InsertCard('E', 1);
    Open();
    Click(kExecute);
    ASSERT_TRUE(WaitFor([this] { return Text(kStatus) == BuiltInText(113); }));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    m_window->close();
    EXPECT_TRUE(m_window->isVisible());
    ASSERT_EQ(m_messages->shown.size(), 2u);
    for (const auto& message : m_messages->shown) {
        EXPECT_EQ(message.text, BuiltInText(130));
        EXPECT_EQ(message.icon, MessageIcon::Error);
    }
    ClickAbort();
    ASSERT_TRUE(WaitForRunEnd());
    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
}

// The closing box keeps the summary's words and offers, in the window's language, the list of the
// files that did not go as planned: each with the step that failed and its reason.
TEST_F(WindowTest, ClosingBoxListsTheFailedFileWithItsStepAndReason) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=0\nb_add_serial=0\nb_nocopy=0\nb_overwrite=1\n");
    InsertCard('E', 2);
    // A folder in the copy's place makes the copy fail under the overwrite rule.
    std::filesystem::create_directories(Out() + "050214_100000.JPG");
    Open();

    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_EQ(m_messages->shown.size(), 1u);
    const RecordingPresenter::Message& box = m_messages->shown.back();
    EXPECT_EQ(box.text.rfind("終了しました(", 0), 0u) << box.text;
    const std::string heading = BuiltInText(kFileReportText);
    EXPECT_EQ(box.details.rfind(heading + "\n" + BuiltInText(kFailedWordText) + ": ", 0), 0u) << box.details;
    EXPECT_NE(box.details.find("IMG_0000.JPG: " + std::string(BuiltInText(kFirstFileStepText)) + ": "),
              std::string::npos)
        << box.details;
    EXPECT_EQ(std::count(box.details.begin(), box.details.end(), '\n'), 1) << "one line for the one failed file";
}

// An unattended import: started by the command line, the window closes itself once it is done.
TEST_F(WindowTest, CommandLineRunImportsTheCardAndCloses) {
    InsertCard('E', 2);
    Open({"-autodetect", "on", "-autoexec", "-autoquit", "on"});
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()).size(), 2u);
    EXPECT_TRUE(m_messages->shown.empty());
    // The window blinked the closing message before it closed, and left it shown.
    EXPECT_EQ(Text(kStatus).rfind("終了しました(", 0), 0u) << Text(kStatus);
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(WindowTest, WindowMenuHoldsTheCommandsAndGreysThemDuringARun) {
    Open();
    std::vector<QString> texts;
    for (QAction* entry : m_window->Menu().actions()) texts.push_back(entry->isSeparator() ? "-" : entry->text());
    EXPECT_EQ(texts, (std::vector<QString>{"-", "オプション...", "設定保存(&S)", "中止", "実行(&C)", "-",
                                           "ウィンドウサイズ変更...", "-", "ヘルプページを開く (Kalvo.html)",
                                           "Kalvo について(&A)..."}));
    const auto enabled = [this](const QString& text) {
        for (QAction* entry : m_window->Menu().actions())
            if (entry->text() == text) return entry->isEnabled();
        return false;
    };
    EXPECT_TRUE(enabled("実行(&C)"));
    EXPECT_FALSE(enabled("中止"));
}

// The naming help buttons tell what they are for also while another window is active.
TEST_F(WindowTest, ToolTipsShowWhileTheWindowIsInactive) {
    Open();
    QWidget other;
    other.setGeometry(m_window->geometry().right() + 20, 0, 100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(WaitFor([this] { return !m_window->isActiveWindow(); }));
    QWidget* help = m_window->Controls().Widget(kNamingHelp);
    QTest::mouseMove(help, help->rect().center() - QPoint(1, 1));
    QTest::mouseMove(help, help->rect().center());
    EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text().toStdString(), BuiltInText(148));
    QToolTip::hideText();
}

// Desktops keep Alt+Space for their own menu, so the window menu opens with the context-menu key and
// Shift+F10 too; none of the keys presses the button that has the focus. An edit keeps the two
// context-menu keys for its own menu.
TEST_F(WindowTest, WindowMenuOpensFromTheKeyboardWhateverHasTheFocus) {
    Open();
    QApplication::setActiveWindow(m_window.get());
    struct Case {
        int focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool windowMenu;
    } cases[] = {
        {kExecute, Qt::Key_Space, Qt::AltModifier, true}, {kExecute, Qt::Key_Menu, Qt::NoModifier, true},
        {kExecute, Qt::Key_F10, Qt::ShiftModifier, true},  {kSave, Qt::Key_Space, Qt::AltModifier, true},
        {kSave, Qt::Key_Menu, Qt::NoModifier, true},       {kSave, Qt::Key_F10, Qt::ShiftModifier, true},
        {kOutputFolder, Qt::Key_Space, Qt::AltModifier, true},
        {kOutputFolder, Qt::Key_Menu, Qt::NoModifier, false},
        {kOutputFolder, Qt::Key_F10, Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.focused) + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
        QWidget* widget = m_window->Controls().Widget(c.focused);
        widget->setFocus();
        ASSERT_TRUE(WaitFor([widget] { return widget->hasFocus(); }));
        QTest::keyClick(m_window->windowHandle(), c.key, c.modifiers);
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        EXPECT_EQ(QApplication::activePopupWidget() == &m_window->Menu(), c.windowMenu);
        QApplication::activePopupWidget()->close();
        EXPECT_TRUE(m_messages->shown.empty()) << "the button was pressed";
        m_messages->shown.clear();
        EXPECT_TRUE(m_window->Run().Idle());
    }
}

// The user interface thread never waits for the worker: the abort button answers in the middle of a
// long run, and the run stops at the next file.
TEST_F(WindowTest, AbortStopsALongRunMidway) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\n");
    ASSERT_TRUE(mkcard::WriteBulkCard(m_temp / "volumes/E", 2000, 8000));
    Open();
    Click(kExecute);
    ASSERT_TRUE(WaitFor([this] { return !FilesIn(Out()).empty(); }));
    EXPECT_TRUE(Enabled(kAbort));
    ClickAbort();
    EXPECT_FALSE(Enabled(kAbort));
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_LT(FilesIn(Out()).size(), 2000u);
    EXPECT_EQ(Text(kStatus), BuiltInText(126));
    ASSERT_FALSE(m_messages->shown.empty());
    EXPECT_EQ(m_messages->shown.back().text, BuiltInText(126));
}

// A copy into a deep folder would push the last lines of the compact layout's status, the time left
// among them, out of sight: the paths are shortened in the middle instead.
TEST_F(WindowTest, ADeepFolderLeavesEveryLineOfTheCompactCopyStatusInSight) {
    std::filesystem::copy_file(std::string(KALVO_BIN_DIR) + "/modules/kalvo_en_small", m_temp / "bin/kalvo_en_small");
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=0\n[ProgramData2]\nbMiniSize=1\n");
    ASSERT_TRUE(mkcard::WriteBulkCard(m_temp / "volumes/E", 2000, 8000));
    const std::string deep = Out() + "Holidays in Hokkaido with the whole family/"
                                     "Sapporo Snow Festival and Otaru in the snow, January 2009/The first day/";
    Open({"-outdir", deep});
    Click(kExecute);
    ASSERT_TRUE(WaitFor([this] { return Text(kStatus).find("Time remaining") != std::string::npos; }));
    const std::string shown = Text(kStatus);
    Grab("kalvo-window-deep-folder.png");
    ClickAbort();
    ASSERT_TRUE(WaitForRunEnd());
    const StaticControl& status = *m_window->Controls().Static(kStatus);
    EXPECT_LE(status.TextSize(QString::fromStdString(shown)).height(), status.contentsRect().height()) << shown;
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
}

// Raises SIGTERM on the worker as the run claims its first copy's name, and tells when the copy
// loop is over: the hand-off list, in `listFolder`, is written next, cancelled or not.
class StopSignalAtTheFirstCopy : public FileFaultHook {
public:
    StopSignalAtTheFirstCopy(std::string out, std::string listFolder)
        : m_out(std::move(out)), m_listFolder(std::move(listFolder)) {
        SetFileFaultHook(this);
    }
    ~StopSignalAtTheFirstCopy() override { SetFileFaultHook(nullptr); }

    int FaultFor(FileOperation operation, const std::string& path) override {
        if (operation != FileOperation::Rename) return 0;
        if (path.starts_with(m_out) && !m_raised.exchange(true)) std::raise(SIGTERM);
        if (path.starts_with(m_listFolder)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loopOver = true;
            m_changed.notify_all();
        }
        return 0;
    }

    void WaitForTheLoopsEnd() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_loopOver; });
    }

private:
    const std::string m_out;
    const std::string m_listFolder;
    std::atomic<bool> m_raised{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_loopOver = false;
};

// A stop signal during a run (SIGTERM, as the system going down sends it) cancels the run at the next
// file, as the abort button does, however far behind the worker's events the window is (here it
// takes in none until the copy loop is over), and the window then closes by itself: no box waits for
// a click, and no temporary copy is left behind.
TEST_F(WindowTest, StopSignalDuringARunCancelsItAndClosesTheWindow) {
    const std::string viewer = m_temp / "viewer/";
    std::filesystem::create_directories(viewer);
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nm_CHECK_LUMRA_SUPPORT=1\nm_EDIT_LUMRA_DIR=" + viewer + "\n");
    ASSERT_TRUE(mkcard::WriteBulkCard(m_temp / "volumes/E", 50, 8000));
    Open();
    StopSignalAtTheFirstCopy signal(Out(), viewer);
    Click(kExecute);
    {
        HangGuard guard("the copy loop of a run that had a stop signal");
        signal.WaitForTheLoopsEnd();
    }
    ASSERT_TRUE(WaitFor([this] { return m_window->Run().Idle() && !m_window->isVisible(); }));
    const std::vector<std::string> copied = FilesIn(Out());
    EXPECT_EQ(copied.size(), 1u) << "the copy under way as the signal came is the last";
    for (const std::string& name : copied) EXPECT_EQ(name.find(".kalvo-"), std::string::npos) << name;
    EXPECT_EQ(Text(kStatus), BuiltInText(126));
    EXPECT_TRUE(m_messages->shown.empty()) << m_messages->shown.front().text;
}

// Answers the next modal dialog the window opens: `answer` runs on it once it is up.
void AnswerNextModal(std::function<void(QDialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

// Chooses `folder` in the next folder browser the window opens.
void ChooseFolderInNextBrowser(const std::string& folder) {
    AnswerNextModal([folder](QDialog& d) {
        auto* browser = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(browser, nullptr);
        browser->setDirectory(QString::fromStdString(folder));
        d.accept();
    });
}

// Space on `button`, with the focus in its window, as the window system delivers it: how often the
// button was clicked, and the popup the key opened (closed again) and where.
struct SpaceOutcome {
    int clicks = 0;
    QWidget* popup = nullptr;
    QPoint popupAt;
};
SpaceOutcome PressSpace(QAbstractButton& button, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(button.window());
    button.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&button] { return button.hasFocus(); }));
    SpaceOutcome outcome;
    const QMetaObject::Connection counting =
        QObject::connect(&button, &QAbstractButton::clicked, [&outcome] { ++outcome.clicks; });
    QTest::keyClick(button.window()->windowHandle(), Qt::Key_Space, modifiers);
    QCoreApplication::processEvents();
    QObject::disconnect(counting);
    outcome.popup = QApplication::activePopupWidget();
    if (outcome.popup == nullptr) return outcome;
    outcome.popupAt = outcome.popup->pos();
    outcome.popup->close();
    return outcome;
}

// Alt+Space is the window menu's key wherever the desktop lets it through, never a Space for the
// control with the focus: in the main window it opens the window menu at the window's corner and
// presses no push button, check box or radio button; in the options and the confirmation dialog it
// presses nothing. Space alone still presses.
TEST_F(WindowTest, AltSpaceOpensTheWindowMenuAndPressesNoButton) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\n");
    InsertCard('E', 1);
    Open();
    enum class Place { Window, Options, Confirmation };
    constexpr const char* kPlaceNames[] = {"window", "options", "confirmation"};
    constexpr int kOk = 1;
    constexpr int kContinue = 1;
    constexpr int kBilinear = 1058;
    const struct Case {
        Place place;
        int control;
        Qt::KeyboardModifiers modifiers;
        bool clicked;
        bool windowMenu;
    } cases[] = {
        {Place::Window, kExecute, Qt::AltModifier, false, true},
        {Place::Window, kThumbnails, Qt::AltModifier, false, true},
        {Place::Window, kManualInput, Qt::AltModifier, false, true},
        {Place::Window, kThumbnails, Qt::NoModifier, true, false},
        {Place::Options, kOk, Qt::AltModifier, false, false},
        {Place::Options, kBilinear, Qt::AltModifier, false, false},
        {Place::Options, kBilinear, Qt::NoModifier, true, false},
        {Place::Confirmation, kContinue, Qt::AltModifier, false, false},
        {Place::Confirmation, kContinue, Qt::NoModifier, true, false},
    };
    const auto check = [&](Place place, const DialogControls& controls) {
        for (const Case& c : cases) {
            if (c.place != place) continue;
            SCOPED_TRACE(std::string(kPlaceNames[static_cast<int>(place)]) + " " + std::to_string(c.control) +
                         " " + QKeySequence(Qt::Key_Space | c.modifiers).toString().toStdString());
            auto* button = controls.Control<QAbstractButton>(c.control);
            ASSERT_NE(button, nullptr);
            const SpaceOutcome outcome = PressSpace(*button, c.modifiers);
            EXPECT_EQ(outcome.clicks, c.clicked ? 1 : 0);
            EXPECT_EQ(outcome.popup, c.windowMenu ? &m_window->Menu() : nullptr);
            if (c.windowMenu) {
                EXPECT_EQ(outcome.popupAt, m_window->mapToGlobal(QPoint(0, 0)));
            }
        }
    };
    check(Place::Window, m_window->Controls());
    EXPECT_TRUE(m_window->Run().Idle());

    AnswerNextModal([&](QDialog& d) {
        auto* options = qobject_cast<OptionsDialog*>(&d);
        if (options != nullptr) check(Place::Options, options->Controls());
        EXPECT_NE(options, nullptr);
        EXPECT_TRUE(d.isVisible()) << "OK was pressed";
        d.reject();
    });
    m_window->RunMenuCommand(kMenuOptions);

    Click(kExecute);
    ASSERT_TRUE(WaitFor([] { return ConfirmationShown() != nullptr; }));
    check(Place::Confirmation, dynamic_cast<ConfirmDialog&>(*ConfirmationShown()).Controls());
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"050214_100000.JPG"}));
}

// A folder chosen with the add button is one folder whatever its name holds: a comma in it splits
// neither the folder nor the list, the remove button takes it away whole, and the run imports from it
// and from the folders beside it. Saved, the list comes back at the next start.
TEST_F(WindowTest, FolderWithACommaAddedWithTheButtonIsImported) {
    const std::string plain = m_temp / "a/";
    const std::string trip = m_temp / "Trip, Paris";
    for (const auto& [path, shot] : {std::pair{plain + "B.JPG", "2006:05:02 10:00:00"},
                                     std::pair{trip + "/A.JPG", "2006:05:01 10:00:00"}}) {
        mkcard::PictureSpec recipe;
        recipe.exif.dateTimeOriginal = mkcard::AsciiTag{shot};
        ASSERT_TRUE(mkcard::WriteJpeg(path, recipe, mkcard::LocalTimeOf(shot))) << path;
    }
    WriteSettings("b_auto_detect=0\nb_manual_detect=1\nindir=" + plain + "\n");
    Open();
    const std::string both = plain + ",\"" + trip + "/\"";

    ChooseFolderInNextBrowser(trip);
    Click(kAddInput);
    EXPECT_EQ(Text(kInputFolders), both);
    Click(kRemoveInput);
    EXPECT_EQ(Text(kInputFolders), plain);
    ChooseFolderInNextBrowser(trip);
    Click(kAddInput);
    Click(kSave);

    Open();
    EXPECT_EQ(Text(kInputFolders), both);
    Click(kExecute);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"060501_100000.JPG", "060502_100000.JPG"}));
    EXPECT_EQ(Text(kStatus).rfind("終了しました\n正常2個", 0), 0u) << Text(kStatus);
}

// The browsers open where the values point (a pattern's fixed start, the last input folder), not in
// the program's folder.
TEST_F(WindowTest, FolderBrowsersOpenAtTheCurrentValue) {
    std::filesystem::create_directories(m_temp / "cards/CARD");
    WriteSettings("b_auto_detect=0\nb_manual_detect=1\nindir=/nowhere/," + (m_temp / "cards/CARD/") + "\n");
    Open();
    m_window->Controls().SetText(kOutputFolder, Out() + "%Y%m/");
    for (const auto& [button, start] : {std::pair{kBrowseOutput, m_temp / "out"},
                                        std::pair{kAddInput, m_temp / "cards/CARD"}}) {
        SCOPED_TRACE(button);
        QString opened;
        AnswerNextModal([&opened](QDialog& d) {
            auto* browser = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(browser, nullptr);
            opened = browser->directory().absolutePath();
            d.reject();
        });
        Click(button);
        EXPECT_EQ(opened.toStdString(), start);
    }
}

TEST_F(WindowTest, WindowSizeDialogWritesItsOneKeyOnOkOnly) {
    Open();
    const std::string ini = m_temp / "bin/Kalvo.ini";
    const std::string before = ReadTextFile(ini);
    AnswerNextModal([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Space);  // the check box has the focus
        d.reject();
    });
    m_window->RunMenuCommand(kMenuWindowSize);
    EXPECT_EQ(ReadTextFile(ini), before);

    AnswerNextModal([](QDialog& d) {
        d.findChild<QCheckBox*>()->setChecked(true);
        d.accept();
    });
    m_window->RunMenuCommand(kMenuWindowSize);
    const std::string after = ReadTextFile(ini);
    EXPECT_NE(after.find("[ProgramData2]"), std::string::npos) << after;
    EXPECT_NE(after.find("bMiniSize=1"), std::string::npos) << after;
    // Nothing else of the file changed.
    EXPECT_EQ(after.substr(0, before.size()), before);
}

TEST_F(WindowTest, NamingHelpIsOneWindowShownAgainOnEveryClick) {
    Open();
    Click(kNamingHelp);
    Click(kNamingHelpToo);
    std::vector<QDialog*> helps;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* edit = top->findChild<QPlainTextEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (top->isVisible() && edit != nullptr && edit->toPlainText().startsWith("%Y 4桁の年号"))
            helps.push_back(qobject_cast<QDialog*>(top));
    }
    ASSERT_EQ(helps.size(), 1u);
    QTest::keyClick(helps[0], Qt::Key_Escape);
    EXPECT_FALSE(helps[0]->isVisible());
    Click(kNamingHelp);
    EXPECT_TRUE(helps[0]->isVisible());
}

TEST_F(WindowTest, AboutBoxShowsThisBuildsVersion) {
    Open();
    std::string shown;
    AnswerNextModal([&shown](QDialog& d) {
        shown = d.findChild<QLineEdit*>()->text().toStdString();
        d.accept();
    });
    m_window->RunMenuCommand(kMenuAbout);
    EXPECT_EQ(shown.rfind(std::string("Kalvo(") + QSysInfo::buildCpuArchitecture().toStdString() + ") " +
                              ProgramVersion() + " Build ",
                          0),
              0u)
        << shown;
}

// Outside a run a stop signal closes the window as its close box does, and a modal dialog open over
// it goes too: the program cannot end while one waits for an answer.
TEST_F(WindowTest, StopSignalOutsideARunClosesTheWindowAndItsDialog) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        Open();
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        m_window->RunMenuCommand(kMenuOptions);  // returns when the options dialog has gone
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(WaitFor([this] { return !m_window->isVisible(); }));
    }
}

// What the options change that the window shows follows at once: the card folders are polled again
// in the new form. Cancel changes nothing.
TEST_F(WindowTest, OptionsApplyOnOkOnly) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\n");
    InsertCard('E', 1);
    Open();
    ASSERT_EQ(Text(kCardList), "E/DCIM/");
    // The one check box of the options that names the DCIM folder: copy from outside it too.
    const auto tickOtherThanDcim = [](QDialog& d) {
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            if (box->text().contains("DCIM")) box->setChecked(true);
    };
    AnswerNextModal([&](QDialog& d) {
        tickOtherThanDcim(d);
        d.reject();
    });
    m_window->RunMenuCommand(kMenuOptions);
    EXPECT_EQ(Text(kCardList), "E/DCIM/");
    EXPECT_EQ(m_window->State().settings.m_CHECK_OTHERTHANDCIM, 0);

    AnswerNextModal([&](QDialog& d) {
        tickOtherThanDcim(d);
        d.accept();
    });
    Click(kOptions);
    EXPECT_EQ(m_window->State().settings.m_CHECK_OTHERTHANDCIM, 1);
    EXPECT_EQ(Text(kCardList), "E/");
}

}  // namespace
}  // namespace kalvo::test
