/*
 * Measures a font for its two base units and scales dialog units by them through MulDiv.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <cstdint>
#include <cstdlib>

namespace kalvo {

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

// For an alphabet 338 pixels wide, 338 / 26 = 13 and (13 + 1) / 2 = 7, which is 6.5 rounded up.
DialogUnits DialogUnits::ForFont(const QFont& font) {
    QFontMetrics metrics(font);
    // Half-up rounding of width / 52, in whole numbers as Windows does it.
    int width = (metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)) / 26 + 1) / 2;
    return DialogUnits(width, metrics.height());
}

int DialogUnits::MulDiv(int a, int b, int c) {
    // The product is 64-bit since it may not fit an int; c must not be zero. MulDiv(9, 6, 4) gives
    // (54 + 2) / 4 = 14, and with -9 the sign is put back last for -14.
    int64_t product = int64_t{a} * b;
    int64_t half = std::llabs(c) / 2;
    bool negative = (product < 0) != (c < 0);
    int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int DialogUnits::X(int units) const {
    return MulDiv(units, m_baseWidth, 4);
}

int DialogUnits::Y(int units) const {
    return MulDiv(units, m_baseHeight, 8);
}

QRect DialogUnits::Rect(const DialogRect& rect) const {
    return QRect(X(rect.x), Y(rect.y), X(rect.width), Y(rect.height));
}

}  // namespace kalvo
