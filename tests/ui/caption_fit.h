#pragma once

#include <QSize>

class QAbstractButton;
class QWidget;

namespace kalvo {

// Whether a control's caption shows whole in the room its template gives it, at the control's own
// font. The Japanese stand-in faces set kana wider than the faces the templates were laid out in, so
// a caption laid out for Windows can need a wider control here; the layouts give it one rather than
// a smaller font.
class CaptionFit {
public:
    // Check boxes, radio buttons and push buttons by the width their style needs, static texts by
    // the lines they break into; other controls have no caption to cut.
    static bool Fits(const QWidget& control, const QSize& room);
    // What a button's caption needs, in pixels.
    static int NeededWidth(const QAbstractButton& button);
    static int NeededHeight(const QAbstractButton& button);
};

}  // namespace kalvo
