#pragma once

namespace kalvo {

// A rectangle in dialog units: the template's coordinates, independent of the font that will turn
// them into pixels.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

}  // namespace kalvo
