/*
 * Drives DialogControls through the main window's template, 102, built into a plain QDialog. The
 * tests reach controls by id, set a text, check state or replacement, and read it back through
 * DialogControls or from the Qt widget itself. Ids that do not exist and controls of another kind
 * are tried as well, as these must give empty, false or null results. GoogleTest makes a new
 * fixture for each test, so no change carries over to the next.
 */
#include "ui/dialog_controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/builtin_dialogs.h"
#include "ui/dialog_builder.h"
#include "ui/static_control.h"

namespace kalvo {
namespace {

class DialogControlsTest : public ::testing::Test {
protected:
    QDialog m_host;
    // Declared after m_host because Build fills the host, which must already exist. The order also
    // means that the host, owner of the widgets, is destroyed last.
    DialogControls m_controls = DialogBuilder(96).Build(*BuiltInDialog(102), m_host);
};

TEST_F(DialogControlsTest, TextsGoInAndOutAsUtf8WhateverTheControl) {
    struct Case {
        int id;
        const char* text;
        // What is read back can differ from what was set: the multi-line edit takes a CR LF pair
        // as one line break and returns a bare LF.
        const char* shown;
    } cases[] = {
        {1003, "D:\\写真\\%Y%m\\", "D:\\写真\\%Y%m\\"},                      // single-line edit
        {1037, "E:\\DCIM\\\r\nF:\\DCIM\\", "E:\\DCIM\\\nF:\\DCIM\\"},        // multi-line edit
        {1006, "撮影情報を収集中...\n 3/10", "撮影情報を収集中...\n 3/10"},  // static
        {1001, "実行(&C)", "実行(&C)"},                                      // button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_controls.SetText(c.id, c.text);
        EXPECT_EQ(m_controls.Text(c.id), c.shown);
    }
    EXPECT_EQ(m_controls.Text(4711), "");
    EXPECT_EQ(m_controls.Text(1094), "");  // a drop-down list has no text of its own
}

TEST_F(DialogControlsTest, SettingAnEditsTextReportsAChange) {
    // Whatever listens to textChanged also runs when the program sets a text. The single signal
    // shows that the text is not cleared first and then set.
    QSignalSpy changes(m_controls.Edit(1020), &QLineEdit::textChanged);
    m_controls.SetText(1020, "%y%m%d");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().front().toString(), QStringLiteral("%y%m%d"));
}

// A folder longer than its edit shows its start, where the folders differ, not its end.
TEST_F(DialogControlsTest, ALongTextSetInAnEditShowsItsStart) {
    m_host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    const std::string folder = "/home/photographer/Pictures/Holidays in Hokkaido/%Y-%m-%d/thumbnails/";
    for (int id : {1003, 1004, 1005}) {
        SCOPED_TRACE(id);
        QLineEdit* edit = m_controls.Edit(id);
        // The test means something only if the text is too long for the edit; a text that fits
        // would show its start anyway.
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(QString::fromStdString(folder)), edit->width());
        edit->setFocus();
        // Puts the cursor at the end beforehand, so that position 0 afterwards must be the work of
        // SetText.
        edit->end(false);
        m_controls.SetText(id, folder);
        edit->repaint();  // an edit scrolls its text when it paints
        EXPECT_EQ(edit->cursorPosition(), 0);
        // The cursor stands before the first character, so its rectangle shows how far the text is
        // scrolled. Two average characters leave room for the frame and margin.
        EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->fontMetrics().averageCharWidth() * 2)
            << "the text is scrolled to its start";
    }
}

TEST_F(DialogControlsTest, CheckStatesAreSetOneButtonAtATime) {
    m_controls.SetChecked(1066, true);
    EXPECT_TRUE(m_controls.IsChecked(1066));
    m_controls.SetChecked(1066, false);
    EXPECT_FALSE(m_controls.IsChecked(1066));

    // A settings file may hold both input modes or neither; each radio button shows its own value.
    m_controls.SetChecked(1035, true);
    m_controls.SetChecked(1036, true);
    EXPECT_TRUE(m_controls.IsChecked(1035));
    EXPECT_TRUE(m_controls.IsChecked(1036));
    // An exclusive QButtonGroup does not let its checked button be cleared, so having neither
    // checked needs SetChecked to get around the group, just as having both does.
    m_controls.SetChecked(1035, false);
    m_controls.SetChecked(1036, false);
    EXPECT_FALSE(m_controls.IsChecked(1035));
    EXPECT_FALSE(m_controls.IsChecked(1036));
    // The group stays exclusive for the user.
    m_controls.Radio(1035)->click();
    m_controls.Radio(1036)->click();
    EXPECT_FALSE(m_controls.IsChecked(1035));
    EXPECT_TRUE(m_controls.IsChecked(1036));
    EXPECT_FALSE(m_controls.IsChecked(1006));  // not a button
}

TEST_F(DialogControlsTest, AccessorsGiveNullForAnotherKind) {
    EXPECT_NE(m_controls.Button(1001), nullptr);
    // Push buttons and check boxes share a base class in Qt, yet the accessor goes by the exact
    // kind. Callers get null for a wrong kind just as for an unknown id.
    EXPECT_EQ(m_controls.Check(1001), nullptr);
    EXPECT_EQ(m_controls.Edit(1037), nullptr);  // multi-line
    EXPECT_NE(m_controls.MultiLineEdit(1037), nullptr);
    EXPECT_EQ(m_controls.Button(4711), nullptr);
}

TEST_F(DialogControlsTest, AReplacementTakesTheControlsPlaceAndId) {
    QWidget* old = m_controls.Widget(1023);
    QRect place = old->geometry();
    QWidget* above = m_controls.Widget(1075);
    // Disabled first, so that the check below shows the state passing to the replacement; a new
    // widget is enabled by default.
    m_controls.SetEnabled(1023, false);
    auto* bar = new QWidget;
    EXPECT_EQ(m_controls.Replace(1023, bar), bar);
    EXPECT_EQ(m_controls.Widget(1023), bar);
    EXPECT_EQ(bar->parentWidget(), &m_host);
    EXPECT_EQ(bar->geometry(), place);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(bar->isHidden());
    QList<QWidget*> order = m_host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Sibling order is also stacking and default tab order, so the replacement must stand directly
    // before 1075 and not at the end, where a new child would go.
    EXPECT_EQ(order.indexOf(bar) + 1, order.indexOf(above));
    // Only the address of the old widget is compared, so this holds even if the widget has been
    // deleted.
    EXPECT_FALSE(order.contains(old));

    // A hidden control's replacement stays hidden; a missing id takes nothing.
    EXPECT_TRUE(m_controls.Replace(1000, new QWidget)->isHidden());
    EXPECT_EQ(m_controls.Replace(4711, new QWidget), nullptr);
}

}  // namespace
}  // namespace kalvo
