#include <gtest/gtest.h>

#include "app/builtin_dialogs.h"
#include "app/dialog_template_writer.h"
#include "app/resource_module.h"

namespace kalvo {
namespace {

constexpr const char* kHeader = "KALVO-RESOURCES 1\n";

TEST(DialogTemplateFormatTest, EveryBuiltInTemplateReadsBackAsWritten) {
    for (int number : kDialogNumbers) {
        SCOPED_TRACE(number);
        const DialogTemplate* own = BuiltInDialog(number);
        // Stops the test before the null pointer would be dereferenced in the next steps.
        ASSERT_NE(own, nullptr);
        ResourceModule module;
        std::string error;
        // A fresh module per number keeps a dialog read in an earlier round from satisfying the
        // lookup below.
        ASSERT_TRUE(module.Parse(kHeader + WriteDialogSection(*own), error)) << error;
        ASSERT_NE(module.FindDialog(number), nullptr);
        EXPECT_EQ(*module.FindDialog(number), *own);
    }
}

// The round trip cannot see a fault that writer and reader share, so one section is read as written
// by hand.
TEST(DialogTemplateFormatTest, ReadsEveryFieldOfAHandWrittenSection) {
    ResourceModule module;
    std::string error;
    // Two levels of escaping meet here. \t in the literal is a real tab that separates fields,
    // while \\t reaches the parser as a backslash and a t, which it turns into a tab inside the
    // caption. The lines end in CR LF, so a carriage return left on a last field would show up in
    // the comparisons below.
    ASSERT_TRUE(module.Parse(std::string(kHeader) +
                                 "[dialog 500]\r\n"
                                 "# a comment between the lines\r\n"
                                 "style\tsysmenu center\r\n"
                                 "caption\tTwo\\tparts\r\n"
                                 "font\tMS UI Gothic\t10\r\n"
                                 "size\t200\t100\r\n"
                                 "control\t1001\tbutton\t171\t23\t65\t14\tdefault top\tExe&cute\r\n"
                                 "control\t-\ticon\t4\t-2\t20\t20\timage=128\r\n"
                                 "control\t1068\tedit\t1\t2\t3\t4\tlimit=256 readonly\t\r\n"
                                 "control\t1094\tdropdown\t5\t6\t7\t104\t-\r\n"
                                 "item\t1094\tFirst\\nline\r\n"
                                 "item\t1094\t\r\n"
                                 "control\t1035\tradio\t10\t45\t134\t10\tgroup\tC:\\\\DCIM\\\\\r\n",
                             error))
        << error;
    const DialogTemplate* dialog = module.FindDialog(500);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->number, 500);
    EXPECT_EQ(dialog->caption, "Two\tparts");
    EXPECT_EQ(dialog->width, 200);
    EXPECT_EQ(dialog->height, 100);
    EXPECT_EQ(dialog->fontFace, "MS UI Gothic");
    EXPECT_EQ(dialog->fontPoints, 10);
    EXPECT_EQ(dialog->styles, (FlagSet<DialogStyle>{DialogStyle::SystemMenu, DialogStyle::Centered}));
    // Fatal on a mismatch because controls[0] and controls[1] are indexed below. Item lines add to
    // a list's entries and do not count as controls.
    ASSERT_EQ(dialog->controls.size(), 5u);

    const ControlTemplate& button = dialog->controls[0];
    EXPECT_EQ(button.id, 1001);
    EXPECT_EQ(button.kind, ControlKind::PushButton);
    EXPECT_EQ(button.rect, (DialogRect{171, 23, 65, 14}));
    // Words in the styles field are separated by blanks, so "default top" sets two flags.
    EXPECT_EQ(button.styles, (FlagSet<ControlStyle>{ControlStyle::DefaultButton, ControlStyle::CaptionTop}));
    // The ampersand is kept as written; the reader treats only backslash sequences specially in
    // these captions.
    EXPECT_EQ(button.caption, "Exe&cute");

    const ControlTemplate& icon = dialog->controls[1];
    // An id of "-" reads as kNoControlId, which is why this control is reached by its position and
    // not through FindControl.
    EXPECT_EQ(icon.id, kNoControlId);
    EXPECT_EQ(icon.kind, ControlKind::Icon);
    EXPECT_EQ(icon.rect, (DialogRect{4, -2, 20, 20}));
    // image=128 is written among the styles but lands in a field of its own, so the flag set stays
    // empty.
    EXPECT_EQ(icon.imageNumber, 128);
    EXPECT_TRUE(icon.styles.Empty());
    // The line ends after its styles: a missing caption field reads as an empty caption.
    EXPECT_EQ(icon.caption, "");

    const ControlTemplate* edit = dialog->FindControl(1068);
    ASSERT_NE(edit, nullptr);
    // limit=256 and readonly share one field: the first gives a number, the second a flag.
    EXPECT_EQ(edit->maxLength, 256);
    EXPECT_TRUE(edit->Has(ControlStyle::ReadOnly));
    // Here the caption field is present but empty, after a trailing tab, with the same result as
    // leaving it out.
    EXPECT_EQ(edit->caption, "");

    const ControlTemplate* list = dialog->FindControl(1094);
    ASSERT_NE(list, nullptr);
    // Entries keep the order of their item lines, and an empty entry still counts as one. The \\n
    // of the first becomes a line feed within the entry.
    EXPECT_EQ(list->items, (std::vector<std::string>{"First\nline", ""}));
    EXPECT_EQ(dialog->FindControl(1035)->caption, "C:\\DCIM\\");
}

TEST(DialogTemplateFormatTest, FormatErrorsNameTheLineAndTheFault) {
    constexpr const char* kStart = "[dialog 500]\ncaption\tx\nsize\t10\t10\nfont\tMS UI Gothic\t9\n";
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {std::string(kStart) + "colour\tred\n",
         "line 6: a dialog line starts with caption, size, font, style, control or item"},
        {"[dialog 500]\ncaption\tx\nsize\t10\n", "line 4: the size is a width and a height in 1..1024"},
        {"[dialog 500]\nsize\t0\t10\n", "line 3: the size is a width and a height in 1..1024"},
        {"[dialog 500]\nfont\tMS UI Gothic\n",
         "line 3: the font is a face name and a size in points (1..24)"},
        {"[dialog 500]\ncaption\tx\ncaption\ty\n", "line 4: the caption appears twice"},
        {"[dialog 500]\ncaption\tC:\\x\n", "line 3: the caption holds an unknown escape"},
        {"[dialog 500]\nstyle\tsysmenu maximizebox\n", "line 3: unknown window style \"maximizebox\""},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t3\t4\n",
         "line 6: a control line is: control, id, kind, x, y, width, height, styles and the caption"},
        {std::string(kStart) + "control\t0\tbutton\t1\t2\t3\t4\t-\n",
         "line 6: the control id is neither a number in 1..65535 nor \"-\""},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t3\t4\t-\ncontrol\t1\tedit\t1\t2\t3\t4\t-\n",
         "line 7: control 1 appears twice"},
        {std::string(kStart) + "control\t1\tlistbox\t1\t2\t3\t4\t-\n",
         "line 6: unknown control kind \"listbox\""},
        {std::string(kStart) + "control\t1\tbutton\t1\tten\t3\t4\t-\n",
         "line 6: x and y are numbers in -32767..32767, width and height in 0..1024"},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t-3\t4\t-\n",
         "line 6: x and y are numbers in -32767..32767, width and height in 0..1024"},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t3\t4\t\n", "line 6: the styles are words or \"-\""},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t3\t4\tdefault bold\n",
         "line 6: unknown control style \"bold\""},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t3\t4\tlimit=5\n",
         "line 6: \"limit=5\" is no style of a button (limit= belongs to edits, image= to icons and "
         "bitmaps)"},
        {std::string(kStart) + "control\t1\tedit\t1\t2\t3\t4\tlimit=0\n",
         "line 6: limit= takes a number in 1..65535"},
        {std::string(kStart) + "control\t-\ticon\t1\t2\t3\t4\t-\n",
         "line 6: an icon or bitmap needs image=NUMBER among its styles"},
        {std::string(kStart) + "item\t1094\tentry\ncontrol\t1094\tdropdown\t1\t2\t3\t4\t-\n",
         "line 6: an item line is: item, the id of a drop-down list given above, and the entry"},
        {std::string(kStart) + "control\t1\tbutton\t1\t2\t3\t4\t-\nitem\t1\tentry\n",
         "line 7: an item line is: item, the id of a drop-down list given above, and the entry"},
        {"[dialog 500]\ncaption\tx\nsize\t10\t10\n[strings]\n101\tx\n",
         "line 2: dialog 500 needs a caption, a size and a font line"},
        {std::string(kStart) + "[dialog 500]\ncaption\tx\nsize\t10\t10\nfont\tMS UI Gothic\t9\n",
         "line 6: dialog 500 appears twice"},
        {"[dialog x]\n", "line 2: the dialog number is not a number in 1..65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ResourceModule module;
        std::string error;
        EXPECT_FALSE(module.Parse(kHeader + c.text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(module.FindDialog(500), nullptr);
    }
}

// Sizes no screen can show are refused as format errors, so the whole module gives way to the
// program's own resources: a window or control past 1024 dialog units, a font past 24 points, more
// than 255 controls. The largest that are allowed still read.
TEST(DialogTemplateFormatTest, SizesNoScreenShowsAreFormatErrors) {
    const auto dialog = [](const std::string& size, const std::string& points, const std::string& controls) {
        return "[dialog 500]\ncaption\tx\nsize\t" + size + "\nfont\tMS UI Gothic\t" + points + "\n" + controls;
    };
    const auto buttons = [](int count, const std::string& rect) {
        std::string lines;
        for (int i = 1; i <= count; ++i) lines += "control\t" + std::to_string(i) + "\tbutton\t" + rect + "\t-\n";
        return lines;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // null: the template reads
    } cases[] = {
        {"largest window", dialog("1024\t1024", "9", ""), nullptr},
        {"window at the 16-bit limit", dialog("32767\t32767", "9", ""),
         "line 4: the size is a width and a height in 1..1024"},
        {"window too wide", dialog("1025\t10", "9", ""), "line 4: the size is a width and a height in 1..1024"},
        {"window too high", dialog("10\t1025", "9", ""), "line 4: the size is a width and a height in 1..1024"},
        {"largest font", dialog("10\t10", "24", ""), nullptr},
        {"font of 25 points", dialog("10\t10", "25", ""), "line 5: the font is a face name and a size in points (1..24)"},
        {"font of 255 points", dialog("10\t10", "255", ""),
         "line 5: the font is a face name and a size in points (1..24)"},
        {"largest control", dialog("10\t10", "9", buttons(1, "-32767\t32767\t1024\t1024")), nullptr},
        {"control too wide", dialog("10\t10", "9", buttons(1, "0\t0\t32767\t10")),
         "line 6: x and y are numbers in -32767..32767, width and height in 0..1024"},
        {"control too high", dialog("10\t10", "9", buttons(1, "0\t0\t10\t1025")),
         "line 6: x and y are numbers in -32767..32767, width and height in 0..1024"},
        {"255 controls", dialog("10\t10", "9", buttons(255, "0\t0\t1\t1")), nullptr},
        {"256 controls", dialog("10\t10", "9", buttons(256, "0\t0\t1\t1")), "line 261: a dialog holds at most 255 controls"},
        {"20,000 controls", dialog("10\t10", "9", buttons(20000, "0\t0\t1\t1")),
         "line 261: a dialog holds at most 255 controls"},
    };
    for (const Case& c : cases) {
        // The short name is traced because the text itself can run to thousands of lines.
        SCOPED_TRACE(c.name);
        ResourceModule module;
        std::string error;
        EXPECT_EQ(module.Parse(kHeader + c.text, error), c.error == nullptr);
        // On success the error has to stay empty. The null pointer is replaced by "" since a
        // string cannot be compared with null.
        EXPECT_EQ(error, c.error == nullptr ? "" : c.error);
        EXPECT_EQ(module.FindDialog(500) != nullptr, c.error == nullptr);
    }
}

// The program reaches the controls of its own dialogs by id and kind, so a module's version of one
// of them has to keep them; controls of its own are welcome.
TEST(DialogTemplateFormatTest, AModuleDialogKeepsTheProgramsControls) {
    // Control 2 stands last so that the test can drop it by cutting off the end of the text.
    const char* kSizeDialog =
        "[dialog 153]\ncaption\tWindow size\nsize\t187\t44\nfont\tMS UI Gothic\t9\n"
        "control\t1090\tcheckbox\t12\t9\t78\t10\t-\tSmall window\n"
        "control\t1\tbutton\t130\t7\t50\t14\tdefault\tOK\n"
        "control\t2\tbutton\t130\t24\t50\t14\t-\tCancel\n";
    ResourceModule module;
    std::string error;
    // Control 77 is an addition of the module and must not make the parse fail.
    ASSERT_TRUE(
        module.Parse(std::string(kHeader) + kSizeDialog + "control\t77\tstatic\t1\t1\t5\t5\t-\n", error))
        << error;
    EXPECT_EQ(module.FindDialog(153)->caption, "Window size");

    std::string lacking = std::string(kHeader) + kSizeDialog;
    // Erases from the start of that line to the end of the text, leaving controls 1090 and 1.
    lacking.erase(lacking.find("control\t2\t"));
    EXPECT_FALSE(module.Parse(lacking, error));
    // A control that is absent has no line to point at, so the message names the line of the
    // section header.
    EXPECT_EQ(error, "line 2: dialog 153 lacks control 2");

    std::string otherKind = std::string(kHeader) + kSizeDialog;
    // 13 is the length of the replaced text: four digits, the tab and the eight letters of
    // checkbox. The caption after it is untouched.
    otherKind.replace(otherKind.find("1090\tcheckbox"), 13, "1090\tradio");
    EXPECT_FALSE(module.Parse(otherKind, error));
    EXPECT_EQ(error, "line 2: dialog 153: control 1090 is a radio where the program has a checkbox");
}

}  // namespace
}  // namespace kalvo
