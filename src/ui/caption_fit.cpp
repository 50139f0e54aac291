#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <climits>

namespace kalvo {

namespace {

bool IsCaptioned(const QWidget& control) {
    auto* label = qobject_cast<const QLabel*>(&control);
    if (label) return !label->text().isEmpty() && label->frameShape() == QFrame::NoFrame;
    auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button && button->isCheckable() && !button->text().isEmpty();
}

}  // namespace

bool CaptionFit::Fits(const QWidget& control, const QSize& room) {
    QFontMetrics metrics = control.fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(&control)) {
        // A closing line break shows nothing, so it needs no room.
        QString text = label->text();
        while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap, text);
        return wrapped.height() <= room.height();
    }
    // The style decides the width a button needs; the height is the lines' alone, since a caption of
    // several lines may fill its rectangle to the edges.
    int lines = static_cast<const QAbstractButton&>(control).text().count(QLatin1Char('\n')) + 1;
    return control.sizeHint().width() <= room.width() && lines * metrics.lineSpacing() <= room.height();
}

void CaptionFit::ShrinkToFit(QWidget& control, const QSize& room) {
    if (!IsCaptioned(control)) return;
    QFont font = control.font();
    if (font.pixelSize() <= 0) return;
    int smallest = font.pixelSize() - font.pixelSize() / 6;
    while (!Fits(control, room) && font.pixelSize() > smallest) {
        font.setPixelSize(font.pixelSize() - 1);
        control.setFont(font);
    }
}

}  // namespace kalvo
