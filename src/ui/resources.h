#pragma once

#include <QIcon>
#include <QPixmap>

namespace kalvo {

// The program's pictures by their resource numbers: icon 128 (the program's icon, large and small),
// bitmap 145 (the band under the picture strip) and bitmap 151 (the counter's seven-segment digits:
// eleven 20 by 32 cells, 0 to 9 and an unlit one). They are drawn at build time and compiled in.
class Resources {
public:
    // Icon `number`; a null icon for a number the program has none for.
    static QIcon Icon(int number);
    // Bitmap `number`; a null pixmap for a number the program has none for.
    static QPixmap Bitmap(int number);
    // Bitmap `number` as an image, for surfaces painted off screen (no window system needed).
    static QImage BitmapImage(int number);
};

}  // namespace kalvo
