#include "ui/confirm_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/builtin_dialogs.h"
#include "app/resource_source.h"
#include "app/string_table.h"

namespace kalvo {
namespace {

class ConfirmDialogTest : public ::testing::Test {
protected:
    ConfirmDialogTest() {
        ResourceSource("/nonexistent/").LoadStringTable(m_texts);
        // The main window in a corner of the screen, as a user may have put it.
        m_window.setGeometry(0, 0, 300, 200);
        m_window.show();
    }

    StringTable m_texts;
    QWidget m_window;
    ConfirmDialog m_dialog{*BuiltInDialog(104), m_texts, &m_window};
};

TEST_F(ConfirmDialogTest, ShowsCentredOnTheScreenWhereverTheWindowIs) {
    m_dialog.Fill({});
    m_dialog.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    const QPoint screenMiddle = m_window.screen()->availableGeometry().center();
    const QPoint dialogMiddle = m_dialog.geometry().center();
    EXPECT_LE((dialogMiddle - screenMiddle).manhattanLength(), 2);
}

// A close box that the window manager adds all the same answers as the stop button does.
TEST_F(ConfirmDialogTest, ACloseRequestAnswersStop) {
    EXPECT_FALSE(m_dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    m_dialog.Fill({});
    m_dialog.ShowCentred();
    ASSERT_EQ(m_dialog.Answer(), ConfirmAnswer::Pending);
    EXPECT_TRUE(m_dialog.close());
    EXPECT_EQ(m_dialog.Answer(), ConfirmAnswer::Stop);
    EXPECT_FALSE(m_dialog.isVisible());
}

}  // namespace
}  // namespace kalvo
