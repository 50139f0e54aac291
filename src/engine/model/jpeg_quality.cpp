/*
 * Masks to the low byte before clamping: 300 gives 44, 256 gives 1.
 */
#include "engine/model/jpeg_quality.h"

#include <algorithm>

namespace kalvo {

int JpegQuality::ForEncoder() const {
    return std::clamp(static_cast<int>(m_stored & 0xFF), kLowest, kHighest);
}

}  // namespace kalvo
