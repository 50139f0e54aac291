#pragma once

#include <QSize>

class QWidget;

namespace kalvo {

// The Japanese stand-in faces set kana wider than the faces the templates were laid out in, so a
// caption that fits on Windows can be cut here. A check box, radio button or static text whose
// caption would be cut gets its font made smaller, one pixel at a time down to five sixths of the
// dialog font, until the caption fits; past that it is cut as it would be anyway.
class CaptionFit {
public:
    static void ShrinkToFit(QWidget& control, const QSize& room);

private:
    static bool Fits(const QWidget& control, const QSize& room);
};

}  // namespace kalvo
