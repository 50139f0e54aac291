/*
 * Splits the hue circle into six sectors of 60 degrees and blends the channels linearly within
 * each.
 */
#include "progress/hsv_color.h"

#include <cmath>

namespace kalvo {

RgbColor HsvToColor(double h, double s, double v) {
    h = std::fmod(h, 360.0);
    // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
    if (h < 0) h += 360.0;
    const int sector = static_cast<int>(h / 60.0);
    const double f = h / 60.0 - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - f * s);
    const double t = v * (1 - (1 - f) * s);
    double r = v, g = t, b = p;
    // Hue 240 at full saturation and value is sector 4 with f 0, giving 0, 0, 255.
    switch (sector) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: break;
    }
    return {static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255)};
}

}  // namespace kalvo
