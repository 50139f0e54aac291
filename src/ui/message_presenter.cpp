/*
 * Turns a message into a modal box over the owner window, picks the icon by the message's kind,
 * and blocks in the box's own event loop until the user dismisses it.
 */
#include "ui/message_presenter.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "ui/alt_space_filter.h"

namespace kalvo {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
    }
    // Reached only by a value outside the cases above; the box then shows no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

void BoxMessagePresenter::Show(const std::string& text, MessageIcon icon, const std::string& details) {
    QMessageBox box(IconOf(icon), QStringLiteral("Kalvo"), QString::fromStdString(text), QMessageBox::Ok, m_owner);
    if (!details.empty()) box.setDetailedText(QString::fromStdString(details));
    for (QAbstractButton* button : box.buttons()) new AltSpaceFilter(*button);
    box.exec();
}

}  // namespace kalvo
