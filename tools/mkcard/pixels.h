#pragma once

#include "mkcard/mkcard.h"

#include <cstdint>
#include <vector>

namespace kalvo::mkcard {

// The pixels of a picture made by `recipe`: width*height RGB triples, or grey bytes for Subsampling::Grey.
// A gradient with a soft wave varied by the seed, fine texture by `detail`, and the top-left mark when
// asked (pure red in colour, white in grey; nothing else in the picture comes near either).
std::vector<uint8_t> PaintPixels(const PictureSpec& recipe);

// `pixels` (`width` × `height`, `channels` bytes a pixel) shrunk to `toWidth` × `toHeight` by averaging
// the source pixels each target pixel covers.
std::vector<uint8_t> ShrinkPixels(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                                  int toWidth, int toHeight);

}  // namespace kalvo::mkcard
