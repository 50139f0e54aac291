/*
 * Moves a check box's indicator up to the caption's first line, then draws the box, caption and
 * focus frame one by one at the rectangles this style reports.
 */
#include "ui/caption_top_style.h"

#include <QStyleOption>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace kalvo {

QRect CaptionTopStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_CheckBoxIndicator || option == nullptr) return rect;
    const int firstLine = option->fontMetrics.height();
    rect.moveTop(option->rect.top() + std::max(0, (firstLine - rect.height()) / 2));
    return rect;
}

void CaptionTopStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_CheckBox || button == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton part = *button;
    part.rect = subElementRect(SE_CheckBoxIndicator, button, widget);
    drawPrimitive(PE_IndicatorCheckBox, &part, painter, widget);
    part.rect = subElementRect(SE_CheckBoxContents, button, widget);
    // This comes back through the override above, which hands any element but CE_CheckBox to the
    // base style.
    drawControl(CE_CheckBoxLabel, &part, painter, widget);
    if ((button->state & State_HasFocus) == 0) return;
    QStyleOptionFocusRect focus;
    // The assignment overwrites the rectangle too, so the focus rectangle is set after it.
    focus.QStyleOption::operator=(*button);
    focus.rect = subElementRect(SE_CheckBoxFocusRect, button, widget);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

}  // namespace kalvo
