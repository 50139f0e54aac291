#include "ui/message_presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kalvo {
namespace {

// The box's OK button has the focus as the box opens: Space presses it, Alt+Space, the window menu's
// key, does not.
TEST(BoxMessagePresenterTest, AltSpaceDoesNotPressTheBoxsButton) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {{Qt::AltModifier, false}, {Qt::NoModifier, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closes ? "Space" : "Alt+Space");
        QWidget owner;
        BoxMessagePresenter presenter(&owner);
        bool shown = false;
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown = true;
            QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space, c.modifiers);
            stillOpen = box->isVisible();
            if (stillOpen) box->accept();
        });
        presenter.Show("text", MessageIcon::Information);
        EXPECT_TRUE(shown);
        EXPECT_EQ(stillOpen, !c.closes);
    }
}

}  // namespace
}  // namespace kalvo
