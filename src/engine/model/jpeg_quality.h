#pragma once

#include <cstdint>

namespace kalvo {

// A JPEG quality as Kalvo.ini holds it: any 32-bit number, kept as it is. An encoder takes its low
// byte, brought into the encoder's 1..100.
class JpegQuality {
public:
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 100;

    constexpr JpegQuality() = default;
    constexpr explicit JpegQuality(int32_t stored) : m_stored(stored) {}

    constexpr int32_t Stored() const { return m_stored; }
    int ForEncoder() const;

    friend constexpr bool operator==(JpegQuality, JpegQuality) = default;

private:
    int32_t m_stored = 90;
};

}  // namespace kalvo
