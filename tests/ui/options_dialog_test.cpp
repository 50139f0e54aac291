/*
 * Drives the options dialog through simulated keys and clicks and checks which settings come out
 * of it. The fixture holds the settings, a recording message presenter and a canned folder
 * browser. Open builds a fresh dialog from them and shows it, the test operates controls by their
 * numeric ids, and Conclude then reports whether OK was accepted and brings the settings up to
 * date. That order matters, because the settings can already change while the dialog is being
 * opened. Whole records are compared as lists of text lines, so a setting changed by accident
 * fails as well.
 */
#include "ui/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/builtin_dialogs.h"
#include "app/comma_list.h"
#include "app/resource_module.h"
#include "app/string_table.h"
#include "support/temp_dir.h"
#include "ui/message_presenter.h"
#include "ui/up_down_control.h"

namespace kalvo {
namespace {

// Every field of the record as "name=value", so that a difference names the setting.
std::vector<std::string> Fields(const ImportSettings& s, const WindowSettings& w) {
    // The comparison sees only what is added below, so a setting left out here could change
    // without a test failing. Both sides of a comparison go through the same list, so its order
    // matters only for reading the output.
    std::vector<std::string> fields;
    // The generic lambda picks the text form from the decayed type of the value, at compile time,
    // so a branch that would not compile for a type is discarded.
    auto add = [&fields](const char* name, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
            fields.push_back(std::string(name) + "=" + value);
        } else if constexpr (std::is_same_v<Value, StringList>) {
            // A list is joined into one line, so a difference in its entries or their order shows
            // as one changed field.
            fields.push_back(std::string(name) + "=" + FormatCommaList(value));
        } else if constexpr (std::is_enum_v<Value>) {
            // The cast is needed because std::to_string takes no scoped enum.
            fields.push_back(std::string(name) + "=" + std::to_string(static_cast<int>(value)));
        } else {
            // Numbers end up here; a bool promotes to int and prints as 0 or 1.
            fields.push_back(std::string(name) + "=" + std::to_string(value));
        }
    };
    add("b_auto_detect", s.b_auto_detect);
    add("b_manual_detect", s.b_manual_detect);
    add("indir", s.indir);
    add("m_extensions", s.m_extensions);
    add("m_CHECK_OTHERTHANDCIM", s.m_CHECK_OTHERTHANDCIM);
    add("outdir", s.outdir);
    add("naming", s.naming);
    add("thumbdir", s.thumbdir);
    add("thumbnaming", s.thumbnaming);
    add("m_ex_upper", s.m_ex_upper);
    add("collision_rule", s.collision_rule);
    add("m_ALWAYSSN", s.m_ALWAYSSN);
    add("m_serialChar", s.m_serialChar);
    add("m_serialColumn", s.m_serialColumn);
    add("m_SMARTREPLACE", s.m_SMARTREPLACE);
    add("b_deleteok", s.b_deleteok);
    add("b_orientation", s.b_orientation);
    // The quality is a type of its own, so its stored number is what gets compared.
    add("m_jpeg_q", s.m_jpeg_q.Stored());
    add("b_thumb", s.b_thumb);
    add("thumbwidth", s.thumbwidth);
    add("thumbheight", s.thumbheight);
    add("thumb_method", s.thumb_method);
    add("thumbpad", s.thumbpad);
    add("m_thumb_jpeg_q", s.m_thumb_jpeg_q.Stored());
    add("b_confirm", s.b_confirm);
    add("b_eject", s.b_eject);
    add("b_autoquit", s.b_autoquit);
    add("m_CHECK_LUMRA_SUPPORT", s.m_CHECK_LUMRA_SUPPORT);
    add("m_EDIT_LUMRA_DIR", s.m_EDIT_LUMRA_DIR);
    add("m_bilinear", s.m_bilinear);
    add("m_glPicture", s.m_glPicture);
    add("m_picbar_time", w.m_picbar_time);
    add("m_gl_time", w.m_gl_time);
    add("m_detect_time", w.m_detect_time);
    add("b_auto_start", w.b_auto_start);
    add("b_media_info", s.b_media_info);
    add("b_skip_imported", s.b_skip_imported);
    add("m_backup_dir", s.m_backup_dir);
    add("m_time_shift", s.m_time_shift);
    add("m_time_zone", s.m_time_zone);
    return fields;
}

// Stands in for a real message box: it keeps each text and icon in order and returns at once, so a
// refused OK does not block the test. The details argument is dropped.
class RecordingMessages : public MessagePresenter {
public:
    void Show(const std::string& text, MessageIcon icon, const std::string& = {}) override { shown.emplace_back(text, icon); }
    std::vector<std::pair<std::string, MessageIcon>> shown;
};

// The dialog the main window would open, shown without a modal loop of its own, with a folder
// browser that answers at once.
class OptionsDialogTest : public ::testing::Test {
protected:
    // Gives the folders fixed values. Tests that assign a new ImportSettings to m_settings lose
    // them again, which is fine as long as their expected record starts from the same value.
    OptionsDialogTest() {
        m_settings.indir = {"/media/in/"};
        m_settings.outdir = "/home/pictures/%Y%m/";
        m_settings.thumbdir = "/home/pictures/%Y%m/thumb_out/%Y%m/";
    }

    // The program's own layout, or a language module's.
    OptionsDialog& Open(const DialogTemplate* layout = nullptr) {
        // The previous dialog is destroyed only after the new one is built. References taken from
        // Controls, Edit or Slider belong to one dialog and must not be used after the next Open.
        m_dialog = std::make_unique<OptionsDialog>(layout ? *layout : *BuiltInDialog(103), m_texts, m_messages);
        // The browser notes what it was asked and answers with m_chosenFolder, where an empty
        // string plays the user's cancel. The answer comes within the click, so a test sets
        // m_chosenFolder before pressing a browse button.
        m_dialog->SetFolderChooser([this](QWidget*, const QString& title, const QString& initial) {
            m_browseTitle = title;
            m_browseInitial = initial;
            return m_chosenFolder;
        });
        // Prepare can write to the settings it is given: the extension list is normalised here. A
        // test that needs the original values copies them before Open.
        m_dialog->Prepare(m_settings, m_window);
        // open returns at once, unlike exec, so the test itself goes on to send the keys and
        // clicks.
        m_dialog->open();
        return *m_dialog;
    }

    const DialogControls& Controls() const { return m_dialog->Controls(); }
    // Dereferences the lookup, so it is only for controls the layout has. To test that a control
    // is absent, compare Controls().Edit(id) with nullptr instead.
    QLineEdit& Edit(int id) const { return *Controls().Edit(id); }
    QSlider& Slider(int id) const { return *Controls().Slider(id); }

    // Clicks where the box or circle is: a wide button's middle may lie beyond its caption.
    void ClickButton(int id) const {
        auto* button = Controls().Control<QAbstractButton>(id);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void PressPushButton(int id) const { QTest::mouseClick(Controls().Button(id), Qt::LeftButton); }
    // Types over the whole text, as deleting it first would make the digit edit show 1 at once.
    void Retype(int id, const QString& text) const {
        // Typing replaces the selection. With an empty text no key is sent and the old text stays,
        // so this cannot empty an edit.
        QLineEdit& edit = Edit(id);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }

    // Every control away from its setting, through the keyboard and the mouse as a user would, the
    // viewer folder through its browse button.
    void ChangeEveryControl() {
        // Works on a dialog already opened with default values, since End, Home, Left and the
        // clicks are relative to the state they find. The results are spelled out in ChangedWindow
        // and Changed; a control added here needs its value there too.
        QTest::keyClick(&Slider(1052), Qt::Key_End);
        QTest::keyClick(&Slider(1056), Qt::Key_Home);
        // From the default position 15 this is 14 positions on, which moves the period behind it
        // by 28, two for each position.
        Slider(1057).setValue(29);
        Slider(1059).setValue(75);
        QTest::keyClick(&Slider(1060), Qt::Key_Left);
        ClickButton(1058);
        ClickButton(1074);
        // The leading blanks and small letters are deliberate: OK has to store this as TIF and
        // RAW.
        Retype(1068, " tif, raw");
        ClickButton(1096);
        Retype(1072, "-");
        Retype(1071, "4");
        ClickButton(1089);
        ClickButton(1079);
        ClickButton(1083);
        ClickButton(1085);
        m_chosenFolder = "/srv/viewer";
        PressPushButton(1087);
    }

    // The defaults with what ChangeEveryControl does.
    static WindowSettings ChangedWindow(WindowSettings window) {
        // These follow from slider positions, not from the values passed in, so they hold only for
        // the positions ChangeEveryControl leaves.
        window.m_detect_time = 5000;
        window.m_picbar_time = 16;
        window.m_gl_time = 74;
        return window;
    }
    // Takes a copy, so the caller's record stays as it was. What is not assigned here, such as
    // outdir or the thumbnail size, must pass through the dialog untouched.
    ImportSettings Changed(ImportSettings settings) const {
        settings.m_jpeg_q = JpegQuality(75);
        // One Left key from the default, where the other quality is set outright to 75.
        settings.m_thumb_jpeg_q = JpegQuality(89);
        settings.m_bilinear = 0;
        settings.m_glPicture = 0;
        settings.m_extensions = {"TIF", "RAW"};
        settings.m_CHECK_OTHERTHANDCIM = 1;
        settings.m_serialChar = "-";
        settings.m_serialColumn = 4;
        settings.m_ALWAYSSN = 1;
        settings.m_ex_upper = ExtensionCase::Upper;
        settings.m_SMARTREPLACE = 1;
        settings.m_CHECK_LUMRA_SUPPORT = 1;
        settings.m_EDIT_LUMRA_DIR = "/srv/viewer";
        return settings;
    }

    StringTable m_texts;
    RecordingMessages m_messages;
    ImportSettings m_settings;
    WindowSettings m_window;
    // Declared after the texts and the messages, so it is destroyed before them; the dialog was
    // constructed with both.
    std::unique_ptr<OptionsDialog> m_dialog;
    QString m_chosenFolder;
    QString m_browseTitle;
    QString m_browseInitial;
};

// OK is not neutral for the periods: they are written back from slider positions, which hold
// coarser steps than the settings do. Position 12 gives 1480, for instance. All other fields must
// survive the trip exactly.
TEST_F(OptionsDialogTest, OkWithoutChangesStepsTheDefaultPeriodsDownAndKeepsTheRest) {
    const ImportSettings expected = m_settings;
    WindowSettings expectedWindow = m_window;
    expectedWindow.m_detect_time = 1480;
    expectedWindow.m_picbar_time = 44;
    expectedWindow.m_gl_time = 46;

    Open();
    EXPECT_EQ(Slider(1052).value(), 12);
    EXPECT_EQ(Slider(1056).value(), 14);
    EXPECT_EQ(Slider(1057).value(), 15);
    // Id 1 is the OK button and id 2 the cancel button.
    PressPushButton(1);

    EXPECT_FALSE(m_dialog->isVisible());
    const OptionsDialog::Result result = m_dialog->Conclude(m_settings, m_window);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.flyingThumbnailsTurnedOff);
    EXPECT_EQ(Fields(m_settings, m_window), Fields(expected, expectedWindow));
    EXPECT_TRUE(m_messages.shown.empty());
}

// The expected records are built before Open, while the settings still hold their defaults. OK is
// given with the Return key on the dialog itself, which covers the keyboard route the other tests
// leave out.
TEST_F(OptionsDialogTest, EveryControlReachesItsSettingOnOk) {
    const ImportSettings expected = Changed(m_settings);
    const WindowSettings expectedWindow = ChangedWindow(m_window);
    Open();
    ChangeEveryControl();
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);

    EXPECT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
    EXPECT_EQ(Fields(m_settings, m_window), Fields(expected, expectedWindow));
}

// Each way of closing comes after every control was changed, so a value written too early would
// show. The extension list is the one exception, as it is normalised at opening and stays so.
TEST_F(OptionsDialogTest, ClosingWithoutOkLeavesTheSettingsButTheNormalisedExtensions) {
    struct Case {
        const char* how;
        void (*close)(OptionsDialog&);
    };
    const Case cases[] = {
        {"cancel button",
         [](OptionsDialog& d) { QTest::mouseClick(d.Controls().Button(2), Qt::LeftButton); }},
        {"Esc", [](OptionsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](OptionsDialog& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Starts every round from defaults, so that one way of closing cannot hide what another
        // left behind.
        m_settings = ImportSettings();
        m_window = WindowSettings();
        m_settings.m_extensions = {"jpg", " *.mov", "", "avi"};
        ImportSettings expected = m_settings;
        // The entry with a wildcard and the empty one are dropped, and the rest is put in
        // capitals.
        expected.m_extensions = {"JPG", "AVI"};

        Open();
        ChangeEveryControl();
        c.close(*m_dialog);

        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_FALSE(m_dialog->Conclude(m_settings, m_window).accepted);
        // The window record must equal the plain defaults here, not the stepped periods OK would
        // store.
        EXPECT_EQ(Fields(m_settings, m_window), Fields(expected, WindowSettings()));
    }
}

// Entries are trimmed and put in capitals, and those with a wildcard or without text are dropped.
// If nothing is left, as with "*.*" or " , * ", the list becomes JPG rather than empty.
TEST_F(OptionsDialogTest, ExtensionListIsNormalisedAtOpeningAndAfterOk) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {" jpg , *.mov,avi", "JPG,AVI", " jpg , *.mov,avi", "JPG,AVI"},
        {"*.*", "JPG", "mov,?", "MOV"},
        {"JPG,JPEG", "JPG,JPEG", " , * ", "JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_settings.m_extensions = ParseCommaList(c.stored);
        Open();
        // Checked before OK: opening alone has already changed the stored list, and the edit shows
        // the same text.
        EXPECT_EQ(FormatCommaList(m_settings.m_extensions), c.shown);
        EXPECT_EQ(Edit(1068).text().toStdString(), c.shown);

        Retype(1068, QString::fromUtf8(c.typed));
        PressPushButton(1);
        ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
        EXPECT_EQ(FormatCommaList(m_settings.m_extensions), c.kept);
    }
}

TEST_F(OptionsDialogTest, DigitEditKeepsTheCountBetweenOneAndSix) {
    m_settings.m_serialColumn = 9;
    Open();
    QLineEdit& digits = Edit(1071);
    EXPECT_EQ(digits.text(), "6") << "a count from the file beyond 6";

    // The up-down control has its arrows as child tool buttons without ids of their own, so the
    // upper one is found by its arrow type.
    QToolButton* upArrow = nullptr;
    for (QToolButton* arrow : Controls().UpDown(1070)->findChildren<QToolButton*>()) {
        if (arrow->arrowType() == Qt::UpArrow) upArrow = arrow;
    }
    ASSERT_NE(upArrow, nullptr);
    // Returns an action to run later. The inner lambda's reference leads to the edit itself, not
    // to typeOver's frame, so it stays valid after typeOver returns.
    auto typeOver = [&digits](const char* text) {
        return [&digits, text] {
            digits.selectAll();
            // An empty text would send no key at all, so deleting needs a key press of its own.
            if (*text == '\0') QTest::keyClick(&digits, Qt::Key_Delete);
            QTest::keyClicks(&digits, text);
        };
    };
    auto press = [&digits](Qt::Key key) { return [&digits, key] { QTest::keyClick(&digits, key); }; };
    auto clickUp = [upArrow](int times) {
        return [upArrow, times] {
            for (int i = 0; i < times; ++i) QTest::mouseClick(upArrow, Qt::LeftButton);
        };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
    };
    // The steps share one dialog and build on each other, so their order matters. The count is 1
    // before the five clicks, which take it to 6; Up then stays at 6 and Down gives the 5 that OK
    // stores.
    const Step steps[] = {
        {"type 0", typeOver("0"), "1"},
        {"type 9", typeOver("9"), "6"},
        {"delete", typeOver(""), "1"},
        {"type abc", typeOver("abc"), "1"},
        {"arrow down at 1", press(Qt::Key_Down), "1"},
        {"five clicks up", clickUp(5), "6"},
        {"arrow up at 6", press(Qt::Key_Up), "6"},
        {"arrow down", press(Qt::Key_Down), "5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(digits.text(), step.shown);
    }
    PressPushButton(1);
    ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
    EXPECT_EQ(m_settings.m_serialColumn, 5);
}

// A text from the settings file may exceed what the edit lets a user type. It is shown whole, and
// OK is refused until it is shortened.
TEST_F(OptionsDialogTest, TooLongTextFromTheFileIsRefusedOnOkWithTheMessage) {
    struct Case {
        int edit;
        int limit;
        void (*set)(ImportSettings&, const std::string&);
        std::string (*get)(const ImportSettings&);
    };
    // The two limits differ by one, so each case carries its own, along with the way to set and
    // read its field.
    const Case cases[] = {
        {1068, 256, [](ImportSettings& s, const std::string& text) { s.m_extensions = ParseCommaList(text); },
         [](const ImportSettings& s) { return FormatCommaList(s.m_extensions); }},
        {1072, 255, [](ImportSettings& s, const std::string& text) { s.m_serialChar = text; },
         [](const ImportSettings& s) { return s.m_serialChar; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        m_settings = ImportSettings();
        m_messages.shown.clear();
        // Extensions of three letters and a comma: the normalised list keeps its length.
        std::string tooLong;
        while (static_cast<int>(tooLong.size()) <= c.limit + 1) tooLong += "ABC,";
        // Drops the last comma. The loop runs one past the limit so that the text is still too
        // long afterwards: both cases stop at 260 characters and end at 259.
        tooLong.pop_back();
        c.set(m_settings, tooLong);

        Open();
        QLineEdit& edit = Edit(c.edit);
        EXPECT_EQ(edit.text().toStdString(), tooLong) << "shown whole, not cut to the limit";
        PressPushButton(1);

        EXPECT_TRUE(m_dialog->isVisible());
        // An assertion that stops the test, as the next lines index the first message.
        ASSERT_EQ(m_messages.shown.size(), 1u);
        EXPECT_NE(m_messages.shown[0].first.find(std::to_string(c.limit)), std::string::npos)
            << m_messages.shown[0].first;
        EXPECT_EQ(m_messages.shown[0].second, MessageIcon::Warning);
        // The refused text is left selected, so typing would replace it.
        EXPECT_TRUE(edit.hasSelectedText());

        // Shortened, the edit takes no more than its limit again, and OK goes through.
        edit.setCursorPosition(edit.text().size());
        // Moving the cursor to the end cleared the selection, so each Backspace takes one
        // character: 259 becomes 249. Of the 15 letters typed next, 7 fit under a limit of 256 and
        // 6 under 255.
        for (int i = 0; i < 10; ++i) QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, "XXXXXXXXXXXXXXX");
        EXPECT_EQ(edit.text().size(), c.limit);
        PressPushButton(1);
        ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
        EXPECT_EQ(static_cast<int>(c.get(m_settings).size()), c.limit);
        // Still the one message from the first OK, so the second raised none.
        EXPECT_EQ(m_messages.shown.size(), 1u);
    }
}

// The modules' layouts have a check box for the media information setting; the program's own layout
// has none, and OK there leaves the setting as the file or the command line gave it.
TEST_F(OptionsDialogTest, MediaInfoBoxOfTheModulesLayoutsAndTheSettingWithoutIt) {
    for (const char* name : {"kalvo_en", "kalvo_en_small", "kalvo_jp_small"}) {
        SCOPED_TRACE(name);
        ResourceModule module;
        std::string error;
        ASSERT_TRUE(module.Parse(test::ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/" + name), error)) << error;
        // Both starting values are tried, so a box that ignored the setting or always stored the
        // same value would fail.
        for (bool before : {false, true}) {
            m_settings.b_media_info = before;
            Open(module.FindDialog(103));
            // Open falls back to the program's own layout when given a null one. This check stops
            // the test then, as that layout has no such box.
            ASSERT_NE(Controls().Check(1098), nullptr);
            EXPECT_EQ(Controls().Check(1098)->isChecked(), before);
            ClickButton(1098);
            PressPushButton(1);
            ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
            EXPECT_EQ(m_settings.b_media_info, !before);
        }
    }
    // The loop ended with false, so the value is set to true to tell a kept setting from a cleared
    // one.
    m_settings.b_media_info = true;
    Open();
    EXPECT_EQ(Controls().Check(1098), nullptr);
    PressPushButton(1);
    ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
    EXPECT_TRUE(m_settings.b_media_info);
}

// The modules' layouts have the backup folder, typed or browsed for (the browser opening at the
// pattern's drive folder), and the check box that skips what was imported; the program's own layout
// has neither and leaves both settings alone.
TEST_F(OptionsDialogTest, BackupFolderAndSkipImportedOfTheModulesLayouts) {
    for (const char* name : {"kalvo_en", "kalvo_en_small", "kalvo_jp_small"}) {
        SCOPED_TRACE(name);
        ResourceModule module;
        std::string error;
        ASSERT_TRUE(module.Parse(test::ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/" + name), error)) << error;
        // Set anew for each module, since a round ends with an empty folder and the skip setting
        // on.
        m_settings.m_backup_dir = "/media/bk/%Y/";
        m_settings.b_skip_imported = false;
        Open(module.FindDialog(103));
        ASSERT_NE(Controls().Check(1099), nullptr);
        EXPECT_FALSE(Controls().Check(1099)->isChecked());
        EXPECT_EQ(Edit(1100).text(), "/media/bk/%Y/");
        ClickButton(1099);
        Retype(1100, " /media/other/%Y%m ");
        m_chosenFolder = "";
        PressPushButton(1101);
        EXPECT_EQ(m_browseTitle.toStdString(), m_texts.Text(317));
        // The browser starts from the typed text, not the stored folder: blanks are trimmed and
        // the part from %Y on is cut off.
        EXPECT_EQ(m_browseInitial, "/media/other/");
        EXPECT_EQ(Edit(1100).text(), " /media/other/%Y%m ") << "a cancelled browser changes nothing";
        PressPushButton(1);
        ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
        // OK trims the blanks and adds the closing slash, but keeps the date pattern.
        EXPECT_EQ(m_settings.m_backup_dir, "/media/other/%Y%m/");
        EXPECT_TRUE(m_settings.b_skip_imported);

        // A second dialog on the settings just stored covers a browser that does answer; the slash
        // is added as soon as the folder is chosen.
        Open(module.FindDialog(103));
        m_chosenFolder = "/media/drive";
        PressPushButton(1101);
        EXPECT_EQ(Edit(1100).text(), "/media/drive/");
        // Cleared directly, because Retype with an empty text would type nothing.
        Edit(1100).clear();
        PressPushButton(1);
        ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
        EXPECT_EQ(m_settings.m_backup_dir, "") << "an empty folder turns the backup off";
    }
    Open();
    EXPECT_EQ(Controls().Check(1099), nullptr);
    EXPECT_EQ(Controls().Edit(1100), nullptr);
    PressPushButton(1);
    ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
    EXPECT_EQ(m_settings.m_backup_dir, "");
    // Left on by the last round, so a missing box must not be read as an unchecked one.
    EXPECT_TRUE(m_settings.b_skip_imported);
}

// The modules' layouts have fields for the clock shift and the zone; OK refuses what does not read,
// with the message the command line gives, and leaves every value as it was. The program's own
// layout has none, and OK there leaves the settings as the file or the command line gave them.
TEST_F(OptionsDialogTest, ClockFieldsOfTheModulesLayoutsRefuseWhatDoesNotRead) {
    for (const char* name : {"kalvo_en", "kalvo_en_small", "kalvo_jp_small"}) {
        SCOPED_TRACE(name);
        ResourceModule module;
        std::string error;
        ASSERT_TRUE(module.Parse(test::ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/" + name), error)) << error;
        m_settings.m_time_shift = "+00:10:00";
        m_settings.m_time_zone = "";
        m_messages.shown.clear();
        Open(module.FindDialog(103));
        ASSERT_NE(Controls().Edit(1110), nullptr);
        ASSERT_NE(Controls().Edit(1111), nullptr);
        EXPECT_EQ(Edit(1110).text(), "+00:10:00");
        // The first row fails on the shift, the second has a readable shift and fails on the zone.
        // Each message must quote the offending text.
        const struct {
            const char* shift;
            const char* zone;
            const char* message;
        } refused[] = {
            {"1 hour", "", "\"1 hour\""},
            {"-0:01:00:00", "Mars/Base", "\"Mars/Base\""},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.message);
            Retype(1110, r.shift);
            Retype(1111, r.zone);
            // Emptied for each row, so that the count of one belongs to this OK alone.
            m_messages.shown.clear();
            PressPushButton(1);
            EXPECT_TRUE(m_dialog->isVisible());
            ASSERT_EQ(m_messages.shown.size(), 1u);
            EXPECT_NE(m_messages.shown[0].first.find(r.message), std::string::npos) << m_messages.shown[0].first;
        }
        // Only the zone is corrected. The shift is still the one typed in the second refused row,
        // and it is what OK stores below.
        Retype(1111, " Asia/Tokyo ");
        PressPushButton(1);
        ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
        EXPECT_EQ(m_settings.m_time_shift, "-0:01:00:00");
        EXPECT_EQ(m_settings.m_time_zone, "Asia/Tokyo");
    }
    // Values that differ from what the loop left, so the checks after OK show that these very
    // texts were kept.
    m_settings.m_time_shift = "+00:00:01";
    m_settings.m_time_zone = "camera";
    Open();
    EXPECT_EQ(Controls().Edit(1110), nullptr);
    PressPushButton(1);
    ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
    EXPECT_EQ(m_settings.m_time_shift, "+00:00:01");
    EXPECT_EQ(m_settings.m_time_zone, "camera");
}

// The result flag reports a change from on to off, not the state: turning the setting on, or
// leaving it off, must not raise it.
TEST_F(OptionsDialogTest, SceneIsReaimedOnlyWhenFlyingThumbnailsAreTurnedOff) {
    struct Case {
        int32_t before;
        bool click;
        bool reaim;
    };
    const Case cases[] = {{1, true, true}, {0, true, false}, {1, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.click ? " clicked" : " left"));
        m_settings.m_glPicture = c.before;
        Open();
        if (c.click) ClickButton(1074);
        PressPushButton(1);
        const OptionsDialog::Result result = m_dialog->Conclude(m_settings, m_window);
        ASSERT_TRUE(result.accepted);
        EXPECT_EQ(result.flyingThumbnailsTurnedOff, c.reaim);
        // A click flips the setting: 1 clicked gives off, 0 clicked gives on, and without a click
        // it stays.
        EXPECT_EQ(m_settings.m_glPicture != 0, (c.before != 0) != c.click);
    }
}

// Browsing must not disturb the other edits, so the extension typed first stays as typed until OK
// turns it into MOV.
TEST_F(OptionsDialogTest, BrowseKeepsWhatWasTypedAndShowsTheChosenFolder) {
    Open();
    Retype(1068, "mov");
    m_chosenFolder = "";
    PressPushButton(1087);
    EXPECT_EQ(m_browseTitle.toStdString(), m_texts.Text(141));
    EXPECT_EQ(m_browseInitial.toStdString(), m_settings.m_EDIT_LUMRA_DIR);
    EXPECT_EQ(Edit(1086).text().toStdString(), m_settings.m_EDIT_LUMRA_DIR)
        << "a cancelled browser changes nothing";

    m_chosenFolder = "/opt/viewer";
    PressPushButton(1087);
    EXPECT_EQ(Edit(1086).text(), "/opt/viewer");
    EXPECT_EQ(Edit(1068).text(), "mov");
    m_chosenFolder = "/opt/other";
    PressPushButton(1087);
    // The second browse starts from the folder shown in the edit, although no OK has stored it
    // yet.
    EXPECT_EQ(m_browseInitial, "/opt/viewer");

    PressPushButton(1);
    ASSERT_TRUE(m_dialog->Conclude(m_settings, m_window).accepted);
    EXPECT_EQ(m_settings.m_EDIT_LUMRA_DIR, "/opt/other");
    EXPECT_EQ(m_settings.m_extensions, StringList{"MOV"});
}

// The browse button checks the text lengths first: 300 characters against a limit of 255 bring the
// message. A folder is ready to be chosen, so a browser asked by mistake would change the edit.
TEST_F(OptionsDialogTest, BrowseWithATooLongTextShowsTheMessageInsteadOfTheBrowser) {
    m_settings.m_serialChar = std::string(300, '-');
    Open();
    m_chosenFolder = "/opt/viewer";
    PressPushButton(1087);

    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_TRUE(m_browseTitle.isEmpty()) << "the browser was not asked";
    EXPECT_EQ(Edit(1086).text().toStdString(), m_settings.m_EDIT_LUMRA_DIR);
    // The long text is neither cut nor cleared by the refusal, and the dialog stays open for
    // correcting it.
    EXPECT_EQ(Edit(1072).text().size(), 300);
    EXPECT_TRUE(m_dialog->isVisible());
}

}  // namespace
}  // namespace kalvo
