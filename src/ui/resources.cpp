/*
 * Looks pictures up in the compiled-in Qt resources and answers a number outside the constants
 * below with a null object, without trying to load anything.
 */
#include "ui/resources.h"

#include <QImage>

namespace kalvo {

namespace {

constexpr int kProgramIcon = 128;
constexpr int kIconSizes[] = {16, 32, 48};
constexpr int kBitmaps[] = {145, 151};

QString BitmapPath(int number) {
    return QStringLiteral(":/kalvo/art/bitmap%1.png").arg(number);
}

}  // namespace

QIcon Resources::Icon(int number) {
    if (number != kProgramIcon) return {};
    QIcon icon;
    // Each size is a file of its own, such as icon128_16.png, and QIcon picks among them when it
    // paints.
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/kalvo/art/icon%1_%2.png").arg(number).arg(size));
    return icon;
}

QImage Resources::BitmapImage(int number) {
    for (int known : kBitmaps) {
        if (known == number) return QImage(BitmapPath(number));
    }
    return {};
}

QPixmap Resources::Bitmap(int number) {
    return QPixmap::fromImage(BitmapImage(number));
}

}  // namespace kalvo
