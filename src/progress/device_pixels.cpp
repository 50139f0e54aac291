#include "progress/device_pixels.h"

#include <QWidget>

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

}  // namespace kalvo
