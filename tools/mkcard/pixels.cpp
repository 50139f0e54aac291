/*
 * Paints synthetic test pictures and scales pixel buffers down. PaintPixels adds a linear ramp,
 * two precomputed waves and noise from Texture for each pixel, so the same recipe gives the same
 * bytes. ShrinkPixels works on any interleaved buffer and relies on the caller for matching sizes,
 * as it checks none.
 */
#include "mkcard/pixels.h"

#include <algorithm>
#include <cmath>

namespace kalvo::mkcard {

namespace {

// A small, fast generator: the texture only needs to defeat the encoder's prediction, not be random.
class Texture {
public:
    Texture(uint32_t seed, int detail) : m_state(seed * 0x9E3779B97F4A7C15ull + 1), m_amplitude(std::clamp(detail, 0, 100)) {}

    // Maps one generated byte, shifted to -128..127, to the amplitude: detail 20 gives -10..9,
    // detail 100 gives -50..49. At 0 it returns before advancing the state.
    int Next() {
        if (m_amplitude == 0) return 0;
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        const int r = static_cast<int>((m_state >> 33) & 0xFF) - 128;
        return r * m_amplitude / 256;
    }

private:
    uint64_t m_state;
    int m_amplitude;
};

uint8_t Clamp(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

std::vector<uint8_t> PaintPixels(const PictureSpec& recipe) {
    const int w = std::max(recipe.width, 1);
    const int h = std::max(recipe.height, 1);
    const bool grey = recipe.subsampling == Subsampling::Grey;
    const int channels = grey ? 1 : 3;
    // The waves repeat for seeds 1000 apart; the texture still takes the whole seed.
    const double phase = (recipe.seed % 1000) * 0.37;

    std::vector<int> waveX(w), waveY(h);
    for (int x = 0; x < w; ++x) waveX[x] = static_cast<int>(40 * std::sin(x * 12.0 / w + phase));
    for (int y = 0; y < h; ++y) waveY[y] = static_cast<int>(30 * std::cos(y * 9.0 / h + phase * 0.5));

    Texture texture(recipe.seed, recipe.detail);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * channels);
    size_t i = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // At least one pixel a side is marked, even in tiny pictures; 64x48 gets 8x6. Marked
            // pixels draw no texture, so the noise after them differs from that of the same recipe
            // without the mark.
            const bool mark = recipe.markTopLeft && x < std::max(w / 8, 1) && y < std::max(h / 8, 1);
            // Channels stay within 30..200 outside the mark, so the mark is unmistakable after lossy coding.
            const int red = 40 + 110 * x / w + waveY[y] / 2;
            const int green = 40 + 110 * y / h + waveX[x] / 2;
            const int blue = 120 + waveX[x] + waveY[y] / 2;
            if (grey) {
                pixels[i++] = mark ? 255 : Clamp(std::clamp((red + green + blue) / 3 + texture.Next(), 30, 200));
                continue;
            }
            if (mark) {
                pixels[i++] = 255;
                pixels[i++] = 0;
                pixels[i++] = 0;
                continue;
            }
            pixels[i++] = Clamp(std::clamp(red + texture.Next(), 30, 200));
            pixels[i++] = Clamp(std::clamp(green + texture.Next(), 30, 200));
            pixels[i++] = Clamp(std::clamp(blue + texture.Next(), 30, 200));
        }
    }
    return pixels;
}

std::vector<uint8_t> ShrinkPixels(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                                  int toWidth, int toHeight) {
    std::vector<uint8_t> out(static_cast<size_t>(toWidth) * toHeight * channels);
    for (int ty = 0; ty < toHeight; ++ty) {
        // Each target row covers source rows y0 up to but not including y1. Neighbouring ranges
        // meet without gaps: 477 rows to 120 give 0..3, then 3..7. The maximum keeps a range from
        // being empty, and the divisor below from being zero, when the target is larger than the
        // source.
        const int y0 = ty * height / toHeight, y1 = std::max(y0 + 1, (ty + 1) * height / toHeight);
        for (int tx = 0; tx < toWidth; ++tx) {
            const int x0 = tx * width / toWidth, x1 = std::max(x0 + 1, (tx + 1) * width / toWidth);
            for (int c = 0; c < channels; ++c) {
                long sum = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) sum += pixels[(static_cast<size_t>(y) * width + x) * channels + c];
                out[(static_cast<size_t>(ty) * toWidth + tx) * channels + c] =
                    static_cast<uint8_t>(sum / ((y1 - y0) * (x1 - x0)));
            }
        }
    }
    return out;
}

}  // namespace kalvo::mkcard
