#include "ui/message_presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

#include "ui/qt_translations.h"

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

// A box given details offers them behind a button of its own and shows them on request; one without
// has no such button. The button speaks the window's language, as the window's start installs it.
TEST(BoxMessagePresenterTest, DetailsAreOfferedBehindAButton) {
    QtTranslations japanese;
    japanese.Install("ja");
    for (const std::string& details : {std::string(), std::string("失敗: E/DCIM/IMG_0000.JPG: コピー: 書き込めません")}) {
        SCOPED_TRACE(details);
        QWidget owner;
        BoxMessagePresenter presenter(&owner);
        int buttons = 0;
        QString shownDetails;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            buttons = static_cast<int>(box->buttons().size());
            shownDetails = box->detailedText();
            if (!details.empty()) {
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
                box->adjustSize();
                box->grab().save(QDir::temp().filePath("kalvo-closing-box-details.png"));
            }
            box->accept();
        });
        presenter.Show("終了しました(0.0 Mbytes / 0:00:01)", MessageIcon::Information, details);
        EXPECT_EQ(shownDetails.toStdString(), details);
        EXPECT_EQ(buttons, details.empty() ? 1 : 2);
    }
}

}  // namespace
}  // namespace kalvo
