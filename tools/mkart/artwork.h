#pragma once

#include <QImage>

namespace kalvo::art {

// The program's icon at `size` by `size` pixels: a memory card with a K on its label.
QImage ProgramIcon(int size);

// The band under the picture strip, `width` by `height` pixels, with the program's name.
QImage StripBand(int width, int height);

// The picture the strip shows between runs, `width` by `height` pixels: a film strip with the
// program's name running along it. Tiles seamlessly downwards.
QImage StripLogo(int width, int height);

// The counter's digits: eleven cells of 20 by 32 pixels side by side, 0 to 9 and one with every
// segment dark; red segments on black.
QImage SegmentDigits();

}  // namespace kalvo::art
