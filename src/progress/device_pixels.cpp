/*
 * Sizes surfaces in device pixels and tags the finished pixmap with the same ratio, so it fills
 * its control without resampling.
 */
#include "progress/device_pixels.h"

#include <QWidget>

#include <cmath>

namespace kalvo {

double DevicePixels::RatioOf(const QWidget& control) { return control.devicePixelRatioF(); }

QSize DevicePixels::SizeOf(const QWidget& control) {
    return (QSizeF(control.contentsRect().size()) * RatioOf(control)).toSize();
}

QPixmap DevicePixels::Tagged(const QImage& surface, const QWidget& control) {
    QPixmap pixmap = QPixmap::fromImage(surface);
    pixmap.setDevicePixelRatio(RatioOf(control));
    return pixmap;
}

// Halves round away from zero: 10 at 1.25 is 12.5 and gives 13.
int DevicePixels::Scaled(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace kalvo
