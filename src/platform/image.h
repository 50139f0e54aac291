#pragma once

// The imaging kit: one picture in memory, decoded from JPEG through TurboJPEG, turned, resized,
// sharpened and saved as JPEG. Pixels are 8 bits per pixel (grey) or 24 (red, green, blue), stored
// top row first; GetPixelColor counts rows from the bottom, as the program's drawing code expects.
// Nothing throws: a failed operation answers false and a picture that cannot be decoded is invalid.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/temporary_file.h"

namespace kalvo {

// One colour as the kit hands it around; the fourth byte carries no meaning.
struct PixelColor {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    friend bool operator==(const PixelColor&, const PixelColor&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The size of a `width` × `height` picture shrunk, aspect ratio kept, to fit inside a `boxWidth` ×
// `boxHeight` box; a picture that already fits keeps its size. The bound side gets exactly the
// box's length so that rounding never leaves a one-pixel margin there.
PixelSize FitInside(int width, int height, int boxWidth, int boxHeight);

class Image {
public:
    // Decode JPEGs at 1/denominator of their size (1, 2, 4 or 8) in later loads.
    void SetJpegScale(int denominator);

    // Loads the picture in the file, its format detected from the content. Only JPEG is decoded;
    // anything else, and a damaged or truncated JPEG, leaves the image invalid. False then.
    bool Load(const std::string& path);
    bool LoadFromMemory(const uint8_t* data, size_t size);

    // Reads the file and its JPEG header only: afterwards GetWidth, GetHeight and GetBpp describe the
    // picture, but the image is not valid until DecodeAtLeast has decoded it. Lets callers learn a
    // picture's size without decoding it, and choose how far to decode it.
    bool LoadHeader(const std::string& path);

    // Decodes a picture read by LoadHeader at the smallest DCT scale (1/8 .. 1) whose result is still
    // at least `minWidth` × `minHeight`, so that shrinking starts from fewer pixels at the same
    // quality. Pass the full size (or 0, 0 for full) to decode every pixel. False when the picture
    // does not decode; the image is then invalid.
    bool DecodeAtLeast(int minWidth, int minHeight);

    bool IsValid() const { return m_state == State::Decoded; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBpp() const { return m_channels * 8; }
    // The picture's size at full scale, whatever scale it was decoded at.
    PixelSize FullSize() const { return {m_nominalWidth, m_nominalHeight}; }

    // Converts to 24 bits per pixel; true also when the picture already has them.
    bool IncreaseBpp(int bpp);

    // Quarter turns, clockwise and counter-clockwise. A kept EXIF block gets orientation 1.
    bool RotateRight();
    bool RotateLeft();

    // Quality 0..100 of the next Save (0 is taken as 1, more than 100 as 100).
    void SetJpegQuality(int quality);

    // Writes the picture as a JPEG file, replacing `path` through a temporary file (see
    // ReplaceFileBytes). The EXIF block read with the picture goes along unless the picture was
    // resized, so a turned picture keeps its shooting information.
    bool Save(const std::string& path, FlushMode flush = FlushMode::Sync) const;
    // Save that takes the name as `mode` says (see WriteFileAs); `error` receives the reason of a failure.
    ClaimResult SaveAs(const std::string& path, FlushMode flush, ClaimMode mode, std::string* error = nullptr,
                       const std::string& shownAs = {}) const;

    // Resizes to exactly `width` × `height` by bilinear interpolation.
    bool Resample(int width, int height);

    // A `width` × `height` picture: this one shrunk to fit inside (never enlarged, aspect ratio kept),
    // centred, the rest filled with `margin`. The result has 24 bits per pixel.
    bool Thumbnail(int width, int height, PixelColor margin);

    // Sharpens by the classic unsharp mask: each sample moves away from its Gaussian blur (standard
    // deviation `radius`) by `amount` times the difference, where that difference reaches `threshold`.
    bool UnsharpMask(double radius, double amount, int threshold);

    // The colour at column x and row y, row 0 being the bottom row; black outside the picture.
    PixelColor GetPixelColor(int x, int y) const;

    // Rows top first, GetBpp() / 8 bytes a pixel (red, green, blue), no padding.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

private:
    enum class State { Empty, HeaderOnly, Decoded };

    bool ReadHeader(std::vector<uint8_t> bytes);
    void MakeInvalid();
    void Rotate(bool clockwise);

    State m_state = State::Empty;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 3;
    // The picture's size at full scale in its current orientation; a reduced decode keeps it so that
    // Thumbnail fits the same size as from a full decode.
    int m_nominalWidth = 0;
    int m_nominalHeight = 0;
    int m_scaleDenominator = 1;
    int m_quality = 75;
    std::vector<uint8_t> m_pixels;
    std::vector<uint8_t> m_jpeg;  // compressed bytes between LoadHeader and DecodeAtLeast
    std::vector<uint8_t> m_exif;  // the whole APP1 EXIF segment, empty when none or dropped
};

}  // namespace kalvo
