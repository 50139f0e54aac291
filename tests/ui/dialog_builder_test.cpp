/*
 * Builds real Qt dialogs from dialog templates and compares the widgets with the template rows
 * they came from. A template goes through DialogBuilder into a BuiltDialog, which holds the host
 * window and the DialogControls that find widgets by id. Some tests walk the rows and the host's
 * direct children side by side, which works only while the builder makes one widget per row in row
 * order. Others click, type or paint to see how the built controls behave. The templates are the
 * built-in ones, those of the shipped modules, and one module written to a temporary folder.
 */
#include "ui/dialog_builder.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "app/builtin_dialogs.h"
#include "app/resource_module.h"
#include "app/resource_source.h"
#include "app/string_table.h"
#include "support/temp_dir.h"
#include "ui/caption_fit.h"
#include "ui/group_box_control.h"
#include "ui/static_control.h"
#include "ui/up_down_control.h"

namespace kalvo {
namespace {

using S = ControlStyle;

// The pixel sizes and places written out in the tests hold at this density; another value would
// call for other numbers.
constexpr int kDotsPerInch = 96;

// A template built into a dialog of its own.
struct BuiltDialog {
    // The host is declared first and so constructed first, which Build needs as it puts its
    // widgets into it. On destruction the controls go before the host that owns the widgets.
    explicit BuiltDialog(const DialogTemplate& dialog)
        : host(std::make_unique<QDialog>()), controls(DialogBuilder(kDotsPerInch).Build(dialog, *host)) {}

    std::unique_ptr<QDialog> host;
    DialogControls controls;
};

// Whether `widget` is what a control of `control`'s kind is made as.
bool HasTheKindsWidget(const ControlTemplate& control, QWidget* widget) {
    // There is no default label, so a kind without a case of its own ends at the false below and
    // fails the test.
    switch (control.kind) {
        case ControlKind::PushButton:
            return qobject_cast<QPushButton*>(widget);
        case ControlKind::CheckBox:
            return qobject_cast<QCheckBox*>(widget);
        case ControlKind::RadioButton:
            return qobject_cast<QRadioButton*>(widget);
        case ControlKind::Edit:
            // The two sorts of edit are separate Qt classes, neither derived from the other, so
            // the style has to pick the one to look for.
            return control.Has(S::MultiLine) ? qobject_cast<QPlainTextEdit*>(widget) != nullptr
                                             : qobject_cast<QLineEdit*>(widget) != nullptr;
        case ControlKind::Static:
            return qobject_cast<StaticControl*>(widget);
        case ControlKind::GroupBox:
            return qobject_cast<GroupBoxControl*>(widget);
        case ControlKind::DropDownList:
            return qobject_cast<QComboBox*>(widget);
        case ControlKind::ListView:
            return qobject_cast<QTreeView*>(widget);
        case ControlKind::ProgressBar:
            return qobject_cast<QProgressBar*>(widget);
        case ControlKind::Slider:
            return qobject_cast<QSlider*>(widget);
        case ControlKind::UpDown:
            return qobject_cast<UpDownControl*>(widget);
        case ControlKind::Icon:
        case ControlKind::Bitmap:
            // A StaticControl is turned down here, so a picture row that was made as a text
            // control does not pass.
            return qobject_cast<QLabel*>(widget) && !qobject_cast<StaticControl*>(widget);
    }
    return false;
}

// Where the control should be: its rectangle in pixels, except where the kind decides a side.
void ExpectPlaced(const ControlTemplate& control, const QWidget& widget, const DialogUnits& units) {
    QRect rect = units.Rect(control.rect);
    QRect placed = widget.geometry();
    switch (control.kind) {
        case ControlKind::Icon:
            // An icon takes just its position from the template; its size is 32 by 32 pixels
            // whatever the row says.
            EXPECT_EQ(placed, QRect(rect.topLeft(), QSize(32, 32)));
            return;
        case ControlKind::DropDownList:
            EXPECT_EQ(placed.topLeft(), rect.topLeft());
            EXPECT_EQ(placed.width(), rect.width());
            // On Windows the height of such a row includes the opened list, so the closed box may
            // be lower than its rectangle but not higher.
            EXPECT_LE(placed.height(), rect.height());
            return;
        case ControlKind::UpDown:
            return;  // with its buddy, below
        default:
            break;
    }
    // The height is only bounded here, as the check box may be made lower than its row; its top
    // left corner and width must still match.
    if (control.kind == ControlKind::CheckBox && control.Has(S::CaptionTop)) {
        EXPECT_EQ(placed.topLeft(), rect.topLeft());
        EXPECT_EQ(placed.width(), rect.width());
        EXPECT_LE(placed.height(), rect.height());
        return;
    }
    // This edit gives up part of its width to the up-down, so its own rectangle would not match.
    // The up-down's test checks both places exactly.
    if (control.kind == ControlKind::Edit && control.id == 1071) return;  // the up-down's buddy
    EXPECT_EQ(placed, rect);
}

// The host's own widgets, in the order they were made.
QList<QWidget*> MadeWidgets(QWidget& host) {
    // Direct children only, because composite widgets such as the tree view and the up-down have
    // inner widgets that no row describes. Qt keeps children in order of creation unless one is
    // raised or lowered, which would break the pairing with the rows.
    return host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

TEST(DialogBuilderTest, EveryControlOfTheProgramsTemplatesIsMadeAsItsRowSays) {
    for (int number : kDialogNumbers) {
        SCOPED_TRACE("dialog " + std::to_string(number));
        const DialogTemplate& dialog = *BuiltInDialog(number);
        BuiltDialog built(dialog);
        QList<QWidget*> widgets = MadeWidgets(*built.host);
        // This has to stop the test on a mismatch: the loop indexes the widgets by row number and
        // would otherwise run past the end or compare the wrong pairs.
        ASSERT_EQ(static_cast<size_t>(widgets.size()), dialog.controls.size());
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            const ControlTemplate& control = dialog.controls[i];
            QWidget* widget = widgets[static_cast<qsizetype>(i)];
            SCOPED_TRACE("control " + std::to_string(control.id) + " at row " + std::to_string(i));
            EXPECT_TRUE(HasTheKindsWidget(control, widget)) << widget->metaObject()->className();
            // Rows with kNoControlId cannot be looked up, so their position among the children is
            // the only way to reach them.
            if (control.id != kNoControlId) {
                EXPECT_EQ(built.controls.Widget(control.id), widget);
            }
            ExpectPlaced(control, *widget, built.controls.Units());
            // isHidden() tells whether the widget itself was hidden. The host is never shown here,
            // so isVisible() would be false for every widget and prove nothing.
            EXPECT_EQ(widget->isHidden(), control.Has(S::Hidden));
            EXPECT_EQ(widget->isEnabled(), !control.Has(S::Disabled));
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                EXPECT_EQ(button->isDefault(), control.Has(S::DefaultButton));
                EXPECT_EQ(button->text().toStdString(), control.caption);
            }
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                EXPECT_EQ(edit->isReadOnly(), control.Has(S::ReadOnly));
                // A maxLength of 0 means the row sets no limit, and the edit keeps Qt's default.
                if (control.maxLength > 0) {
                    EXPECT_EQ(edit->maxLength(), control.maxLength);
                }
            }
            if (auto* label = qobject_cast<StaticControl*>(widget)) {
                EXPECT_EQ(label->NotifiesClicks(), control.Has(S::NotifyClicks));
                EXPECT_EQ(label->text().toStdString(), control.caption);
            }
        }
    }
}

TEST(DialogBuilderTest, TheWindowTakesTitleSizeAndFlagsFromTheTemplate) {
    struct Case {
        int number;
        const char* title;
        QSize size;
        bool closeBox;
        bool minimizeBox;
        Qt::WindowType type;
    } cases[] = {
        {100, "Kalvo について", {460, 89}, true, false, Qt::Dialog},
        {102, "Kalvo", {572, 746}, true, true, Qt::Window},
        {103, "オプション", {530, 678}, true, false, Qt::Dialog},
        {104, "処理内容の確認", {842, 731}, false, false, Qt::Dialog},
        {153, "ウィンドウサイズの切替", {327, 72}, true, false, Qt::Dialog},
        {154, "命名規則とは?", {282, 265}, true, false, Qt::Tool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        BuiltDialog built(*BuiltInDialog(c.number));
        QDialog& host = *built.host;
        EXPECT_EQ(host.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(host.size(), c.size);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(host.minimumSize(), c.size);
        EXPECT_EQ(host.maximumSize(), c.size);
        Qt::WindowFlags flags = host.windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimizeBox);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Qt's Dialog and Tool values both contain the Window bit, so the type is compared as a
        // whole; a flag test for Window would accept all three.
        EXPECT_EQ(host.windowType(), c.type);
        // Of the dialogs listed, only 102 takes files dropped on it.
        EXPECT_EQ(host.acceptDrops(), c.number == 102);
    }
}

TEST(DialogBuilderTest, RadioGroupsAreExclusiveEachOnItsOwn) {
    BuiltDialog built(*BuiltInDialog(102));
    DialogControls& controls = built.controls;
    built.host->show();
    // Qt treats radio buttons of one parent as a single exclusive set unless button groups divide
    // them. Without groups the click on 1031 would clear 1035.
    QTest::mouseClick(controls.Radio(1035), Qt::LeftButton);
    QTest::mouseClick(controls.Radio(1031), Qt::LeftButton);
    EXPECT_TRUE(controls.IsChecked(1035));
    EXPECT_TRUE(controls.IsChecked(1031));

    // Now each group changes within itself: 1036 clears 1035, and 1039 clears 1031, while neither
    // click touches the other group.
    QTest::mouseClick(controls.Radio(1036), Qt::LeftButton);
    QTest::mouseClick(controls.Radio(1039), Qt::LeftButton);
    EXPECT_FALSE(controls.IsChecked(1035));
    EXPECT_TRUE(controls.IsChecked(1036));
    EXPECT_FALSE(controls.IsChecked(1030));
    EXPECT_FALSE(controls.IsChecked(1031));
    EXPECT_TRUE(controls.IsChecked(1039));
    // The sizes show that the groups end where they should: a button that had strayed into the
    // wrong group would change both counts.
    EXPECT_EQ(controls.Radio(1036)->group()->buttons().size(), 2);
    EXPECT_EQ(controls.Radio(1039)->group()->buttons().size(), 3);
}

TEST(DialogBuilderTest, OnlyStaticsThatNotifyReportClicks) {
    BuiltDialog built(*BuiltInDialog(102));
    built.host->show();
    // Both controls are StaticControls with the same signal, so the differing counts below come
    // from the notify style and not from the class.
    QSignalSpy scene(built.controls.Static(1048), &StaticControl::clicked);
    QSignalSpy counter(built.controls.Static(1075), &StaticControl::clicked);
    QTest::mouseClick(built.controls.Static(1048), Qt::LeftButton);
    QTest::mouseClick(built.controls.Static(1075), Qt::LeftButton);
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(counter.count(), 0);
}

TEST(DialogBuilderTest, TheUpDownStepsTheEditBeforeItAndSitsAtItsRightEnd) {
    const DialogTemplate& options = *BuiltInDialog(103);
    BuiltDialog built(options);
    DialogControls& controls = built.controls;
    UpDownControl* upDown = controls.UpDown(1070);
    QLineEdit* digits = controls.Edit(1071);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->Buddy(), digits);

    QRect editRect = controls.Units().Rect(options.FindControl(1071)->rect);
    QRect upDownRect = controls.Units().Rect(options.FindControl(1070)->rect);
    // QRect::right() is the last pixel inside, hence the 1. For an edit at left 10 and 40 wide,
    // right() is 49, so an up-down 15 wide starts at 50 - 15 = 35. The edit then keeps 25 pixels,
    // 10 to 34, and the two meet without overlapping.
    EXPECT_EQ(upDown->geometry(), QRect(editRect.right() + 1 - upDownRect.width(), editRect.top(),
                                        upDownRect.width(), editRect.height()));
    EXPECT_EQ(digits->geometry(), editRect.adjusted(0, 0, -upDownRect.width(), 0));

    built.host->show();
    controls.SetText(1071, "3");
    QList<QToolButton*> arrows = upDown->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The arrows are told apart by their direction, so the test does not depend on which one was
    // made first.
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(controls.Text(1071), "4");
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(controls.Text(1071), "2");
    // The edit holds the value: a typed number is where the next step starts.
    controls.SetText(1071, "6");
    QTest::keyClick(digits, Qt::Key_Up);
    EXPECT_EQ(controls.Text(1071), "7");
    // The edit holds 7, already above the new maximum. The next step up must end at 6, not go on
    // to 8.
    upDown->SetRange(1, 6);
    QTest::keyClick(digits, Qt::Key_Up);
    EXPECT_EQ(controls.Text(1071), "6");
}

TEST(DialogBuilderTest, TheListsAndViewsTakeTheirStyles) {
    BuiltDialog main(*BuiltInDialog(102));
    QComboBox* list = main.controls.DropDown(1094);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("幅を統一"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("幅x高さを統一"));
    // The open list has to show its three entries without scrolling.
    EXPECT_GE(list->maxVisibleItems(), 3);

    BuiltDialog confirm(*BuiltInDialog(104));
    QTreeView* plan = confirm.controls.ListView(1067);
    ASSERT_NE(plan, nullptr);
    // With no clickable header and no sorting, the user cannot change the order of the rows.
    EXPECT_FALSE(plan->header()->sectionsClickable());
    EXPECT_FALSE(plan->isSortingEnabled());
    EXPECT_FALSE(plan->rootIsDecorated());

    BuiltDialog options(*BuiltInDialog(103));
    // Each of these sliders runs from 0 to 100, so code that reads or sets one can use the same
    // range for all five.
    for (int id : {1052, 1056, 1057, 1059, 1060}) {
        QSlider* slider = options.controls.Slider(id);
        ASSERT_NE(slider, nullptr) << id;
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 100);
    }
    BuiltDialog help(*BuiltInDialog(154));
    QPlainTextEdit* text = help.controls.MultiLineEdit(1091);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The program's templates and those of the modules that ship with it.
std::vector<std::pair<std::string, DialogTemplate>> EveryShippedTemplate() {
    std::vector<std::pair<std::string, DialogTemplate>> templates;
    for (int number : kDialogNumbers) templates.emplace_back("own", *BuiltInDialog(number));
    for (const char* name : {kEnglishModule, kJapaneseCompactModule, kEnglishCompactModule}) {
        // A new module for each file keeps one file's dialogs from turning up under the next name.
        // The templates are copied into the result, which therefore outlives the module.
        ResourceModule module;
        std::string error;
        // An EXPECT, since an ASSERT can only be used in a function that returns void. A module
        // that fails to parse is reported and the others still get their turn.
        EXPECT_TRUE(
            module.Parse(test::ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/" + name), error))
            << name << ": " << error;
        for (int number : kDialogNumbers) {
            // A module need not replace every dialog; numbers it does not have are passed over.
            if (const DialogTemplate* dialog = module.FindDialog(number))
                templates.emplace_back(name, *dialog);
        }
    }
    return templates;
}

// Serves only to name the control in failure messages. The label case covers StaticControl too,
// and a widget that is neither label nor button gives an empty text.
std::string CaptionOf(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text().toStdString();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text().toStdString();
    return {};
}

// The stand-in faces set kana wider than the templates were laid out for; the layouts give a caption
// the room it needs at the dialog's own font size rather than a smaller font.
TEST(DialogBuilderTest, CaptionsOfTheShippedTemplatesFitTheirRectanglesAtTheDialogsFont) {
    for (const auto& [source, dialog] : EveryShippedTemplate()) {
        SCOPED_TRACE(source + " dialog " + std::to_string(dialog.number));
        BuiltDialog built(dialog);
        // The builder makes one widget per row, in the rows' order.
        const QList<QWidget*> made = built.host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(static_cast<size_t>(made.size()), dialog.controls.size());
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            const ControlTemplate& row = dialog.controls[i];
            if (row.Has(S::Hidden)) continue;
            const QWidget& control = *made[static_cast<qsizetype>(i)];
            SCOPED_TRACE("control " + std::to_string(row.id) + " \"" + CaptionOf(control) + "\"");
            // Guards against a caption that fits only because its control was given a smaller
            // font.
            EXPECT_EQ(control.font().pixelSize(), built.host->font().pixelSize());
            // The room comes from the template's rectangle and not from the widget, whose height
            // can differ from its row, as with a check box that has its caption at the top.
            const QSize room = built.controls.Units().Rect(row.rect).size();
            std::string needs = "the lines it breaks into";
            if (auto* button = qobject_cast<const QAbstractButton*>(&control))
                needs = std::to_string(CaptionFit::NeededWidth(*button)) + " pixels";
            EXPECT_TRUE(CaptionFit::Fits(control, room)) << "needs " << needs << " in " << room.width() << "x"
                                                        << room.height();
        }
    }
}

// A check box whose caption of several lines stands at the top has its box beside the first line:
// the rows its box is painted in, found left of the caption.
TEST(DialogBuilderTest, ACaptionAtTheTopHasItsBoxBesideItsFirstLine) {
    BuiltDialog options(*BuiltInDialog(103));
    QCheckBox* smart = options.controls.Check(1083);
    ASSERT_NE(smart, nullptr);
    const int line = smart->fontMetrics().height();
    EXPECT_GE(smart->height(), 3 * line) << "all three lines show";
    // grab() paints the widget into a pixmap, so the dialog does not have to be on the screen.
    const QImage painted = smart->grab().toImage();
    const QColor background = smart->palette().color(QPalette::Window);
    // The search stops at the width of the box so that the caption's own pixels are not taken for
    // it.
    const int boxWidth = smart->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, smart);
    // Starting values that are the wrong way round: if no pixel differs from the background, top
    // stays above bottom and the ASSERT below fails instead of a middle being worked out from
    // nothing.
    int top = painted.height(), bottom = -1;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < boxWidth; ++x)
            if (painted.pixelColor(x, y) != background) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LE(top, bottom) << "a box is painted";
    // The middle of the box must lie within one line's height. With lines of 16 pixels, a box in
    // rows 2 to 14 has its middle at 8 and passes; centred in 48 pixels, in rows 18 to 30, its
    // middle would be 24 and fail.
    EXPECT_LE((top + bottom) / 2, line) << "the box stands beside the first line, rows " << top << " to " << bottom;
}

TEST(DialogBuilderTest, AModulesTemplateReplacesTheProgramsOwn) {
    test::TempDir dir;
    // The fields are separated by tabs, and a control's row gives id, kind, left, top, width,
    // height, style and caption, with "-" for no style. Control 2 comes first on purpose, for the
    // check of the order at the end.
    ASSERT_TRUE(
        test::WriteTextFile(dir / kEnglishModule,
                            "KALVO-RESOURCES 1\n"
                            "[dialog 153]\ncaption\tWindow size\nsize\t200\t50\nfont\tMS UI Gothic\t9\n"
                            "control\t2\tbutton\t140\t30\t50\t14\t-\tCancel\n"
                            "control\t1090\tcheckbox\t10\t10\t100\t10\t-\tSmall window\n"
                            "control\t1\tbutton\t140\t10\t50\t14\tdefault\tOK\n"));
    ResourceSource source(dir.Path() + "/");
    StringTable table;
    ASSERT_TRUE(source.LoadLanguageModule(kEnglishModule, table));
    BuiltDialog built(*source.Dialog(153));
    EXPECT_EQ(built.host->windowTitle(), QStringLiteral("Window size"));
    // The numbers fit 7/4 pixels to a unit across and 13/8 down, rounded: 200 gives 350, and 50
    // gives 81.25, so 81.
    EXPECT_EQ(built.host->size(), QSize(350, 81));
    EXPECT_EQ(built.controls.Text(1090), "Small window");
    // By the same measure, left 10 is 17.5 and becomes 18, top 10 is 16.25 and becomes 16, and a
    // width of 100 is 175.
    EXPECT_EQ(built.controls.Widget(1090)->geometry(), QRect(18, 16, 175, 16));
    EXPECT_TRUE(built.controls.Button(1)->isDefault());
    // The module's order is the order of making.
    EXPECT_EQ(MadeWidgets(*built.host).front(), built.controls.Widget(2));
}

}  // namespace
}  // namespace kalvo
