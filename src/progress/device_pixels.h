#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

class QWidget;

namespace kalvo {

// The panels draw on surfaces of the screen's device pixels, as the scene does, and hand them to
// their controls tagged with the screen's ratio: on a screen scaled by a fraction (1.25) a surface
// of the control's logical size would be stretched to the screen and blurred.
class DevicePixels {
public:
    // Device pixels per logical pixel on the control's screen.
    static double RatioOf(const QWidget& control);
    // The control's inside in device pixels.
    static QSize SizeOf(const QWidget& control);
    // `surface`, drawn in device pixels, as the control shows it at its logical size.
    static QPixmap Tagged(const QImage& surface, const QWidget& control);
    // `logical` pixels in device pixels at `ratio`, rounded.
    static int Scaled(int logical, double ratio);
};

}  // namespace kalvo
