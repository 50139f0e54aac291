#include "scene/clock_font.h"

namespace kalvo {

namespace {

// Each glyph as 5 columns of 7 dots, one byte per column, bit 0 the top dot.
struct ColumnGlyph {
    char code;
    uint8_t columns[5];
};

constexpr ColumnGlyph kGlyphs[] = {
    {'.', {0x00, 0x60, 0x60, 0x00, 0x00}}, {'/', {0x20, 0x10, 0x08, 0x04, 0x02}},
    {'0', {0x3E, 0x41, 0x41, 0x41, 0x3E}}, {'1', {0x00, 0x42, 0x7F, 0x40, 0x00}},
    {'2', {0x72, 0x49, 0x49, 0x49, 0x46}}, {'3', {0x22, 0x41, 0x49, 0x49, 0x36}},
    {'4', {0x18, 0x14, 0x12, 0x7F, 0x10}}, {'5', {0x27, 0x45, 0x45, 0x45, 0x39}},
    {'6', {0x3E, 0x49, 0x49, 0x49, 0x32}}, {'7', {0x03, 0x01, 0x61, 0x19, 0x07}},
    {'8', {0x36, 0x49, 0x49, 0x49, 0x36}}, {'9', {0x26, 0x49, 0x49, 0x49, 0x3E}},
    {':', {0x00, 0x00, 0x12, 0x00, 0x00}},
};

constexpr uint8_t kBlank[8] = {};

}  // namespace

// Column j becomes bit 7 - j of every row; dot k (0 the top) becomes row 7 - k, so the bottom row
// (row 0) stays empty as a gap under the text.
ClockFont::ClockFont() {
    for (const ColumnGlyph& glyph : kGlyphs) {
        for (int j = 0; j < 5; ++j) {
            for (int k = 0; k < 7; ++k) {
                if ((glyph.columns[j] >> k) & 1) m_rows[glyph.code * 8 + 7 - k] |= static_cast<uint8_t>(1 << (7 - j));
            }
        }
    }
}

const uint8_t* ClockFont::Glyph(int code) const {
    if (code < 0 || code > 127) return kBlank;
    return &m_rows[code * 8];
}

}  // namespace kalvo
