#pragma once

#include <cstdint>

namespace kalvo {

// A colour as the program's panels paint it.
struct RgbColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The hexcone conversion of hue `h` (degrees, any value; taken modulo 360), saturation `s` and value
// `v` (0..1); each part is scaled to 0..255 and truncated.
RgbColor HsvToColor(double h, double s, double v);

}  // namespace kalvo
