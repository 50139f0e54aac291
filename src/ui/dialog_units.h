#pragma once

#include <QRect>

#include "app/dialog_rect.h"

class QFont;

namespace kalvo {

// Turns dialog units into pixels the way the Windows template system does: from the dialog font's
// base units, the average width of the Latin letters and the font's height. A dialog unit is a
// quarter of the first across and an eighth of the second down, so a layout keeps its proportions
// under any font.
class DialogUnits {
public:
    DialogUnits(int baseWidth, int baseHeight) : m_baseWidth(baseWidth), m_baseHeight(baseHeight) {}
    static DialogUnits ForFont(const QFont& font);

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

    int X(int units) const;
    int Y(int units) const;
    // Position and size are converted one by one, as Windows places a template's controls.
    QRect Rect(const DialogRect& rect) const;

    // a * b / c rounded to the nearest whole number, halves away from zero (the Windows MulDiv).
    static int MulDiv(int a, int b, int c);

private:
    int m_baseWidth;
    int m_baseHeight;
};

}  // namespace kalvo
