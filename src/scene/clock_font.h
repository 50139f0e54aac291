#pragma once

#include <array>
#include <cstdint>

namespace kalvo {

// The clock panel's bitmap font: an 8 × 8 bitmap for each character code 0 to 127, 8 bytes per code,
// bottom row first, the leftmost pixel in the most significant bit. Only the digits, ".", "/" and
// ":" have dots; the date and time need no more.
class ClockFont {
public:
    ClockFont();

    // The 8 row bytes of `code`, bottom row first; a blank glyph for codes outside 0..127.
    const uint8_t* Glyph(int code) const;

    static constexpr int kAdvance = 6;  // pixels from one character to the next

private:
    std::array<uint8_t, 128 * 8> m_rows{};
};

}  // namespace kalvo
