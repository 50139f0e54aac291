#pragma once

#include <QProxyStyle>

namespace kalvo {

// The style of a check box whose caption of several lines stands at the top: its box stands beside
// the caption's first line rather than halfway down the caption, as the box of such a check box does
// on Windows.
class CaptionTopStyle : public QProxyStyle {
public:
    explicit CaptionTopStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    // The parts of a check box as the common style draws them, but at the rectangles above: the
    // base style asks its own rectangles, not this style's.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace kalvo
