#pragma once

#include "mkcard/mkcard.h"

#include <cstdint>
#include <vector>

namespace kalvo::mkcard {

// The pixels of a picture made by `recipe`: width*height RGB triples, or grey bytes for Subsampling::Grey.
// A gradient with a soft wave varied by the seed, fine texture by `detail`, and the top-left mark when
// asked (pure red in colour, white in grey; nothing else in the picture comes near either).
std::vector<uint8_t> PaintPixels(const PictureSpec& recipe);

}  // namespace kalvo::mkcard
