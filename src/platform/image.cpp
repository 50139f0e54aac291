/*
 * Takes one picture through three states: ReadHeader checks the JPEG and keeps its compressed
 * bytes, DecodeAtLeast turns them into pixels and frees them, and MakeInvalid goes back to empty.
 * Load runs both steps, LoadHeader only the first. Turning, resizing, sharpening and saving need
 * decoded pixels. Filters are handed the pixel vector by move, so width, height and channels must
 * be brought into line with what comes back, since later loops index by them.
 */
#include "platform/image.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/file_bytes.h"
#include "platform/image_filters.h"
#include "platform/jpeg_segments.h"
#include "platform/tj_handle.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

// Larger pictures are refused rather than allocated: a damaged header can claim 65535 × 65535.
constexpr int64_t kMaxPixels = int64_t{1} << 28;

// Warnings (a truncated or corrupt scan) count as failures: a half-grey picture must not be turned,
// thumbnailed or shown as if it were the photo. Progressive scans are limited against crafted files.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

// The start-of-image marker FF D8 and the FF that opens the next marker. The size is tested first,
// so an empty vector is never read.
bool LooksLikeJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Multiplies in 64 bits, as 65535 × 65535 would overflow an int. 16384 × 16384 is exactly the
// limit and still passes.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && int64_t{width} * height <= kMaxPixels;
}

// The smallest TurboJPEG scale (at most 1) whose result still covers `minWidth` × `minHeight`.
tjscalingfactor ScaleCovering(int width, int height, int minWidth, int minHeight) {
    tjscalingfactor best{1, 1};
    int count = 0;
    tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors != nullptr && i < count; ++i) {
        tjscalingfactor f = factors[i];
        // Factors above 1 would enlarge the picture.
        if (f.num > f.denom) continue;
        if (TJSCALED(width, f) < minWidth || TJSCALED(height, f) < minHeight) continue;
        // Compares the fractions by cross-multiplying, without rounding: 1/4 beats 3/8 because 1 ×
        // 8 < 3 × 4. When no factor covers the minimum, the full size stays.
        if (f.num * best.denom < best.num * f.denom) best = f;
    }
    return best;
}

}  // namespace

PixelSize FitInside(int width, int height, int boxWidth, int boxHeight) {
    if (width <= boxWidth && height <= boxHeight) return {width, height};
    // Width is the tighter side when boxWidth / width <= boxHeight / height, multiplied out in 64
    // bits. For 4000 × 3000 in 160 × 160, 480000 <= 640000 gives 160 × 120. The floor of 1 keeps a
    // very flat picture, such as 10000 × 10 in 100 × 100, from ending with no height.
    if (int64_t{boxWidth} * height <= int64_t{boxHeight} * width) {
        return {boxWidth, static_cast<int>(std::max<int64_t>(1, int64_t{height} * boxWidth / width))};
    }
    return {static_cast<int>(std::max<int64_t>(1, int64_t{width} * boxHeight / height)), boxHeight};
}

// Other values leave the earlier setting in place. It applies only where DecodeAtLeast is asked
// for 0, 0, and MakeInvalid does not reset it.
void Image::SetJpegScale(int denominator) {
    if (denominator == 1 || denominator == 2 || denominator == 4 || denominator == 8) m_scaleDenominator = denominator;
}

bool Image::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        MakeInvalid();
        return false;
    }
    return ReadHeader(std::move(bytes)) && DecodeAtLeast(0, 0);
}

bool Image::LoadFromMemory(const uint8_t* data, size_t size) {
    if (data == nullptr) size = 0;
    return ReadHeader(std::vector<uint8_t>(data, data + size)) && DecodeAtLeast(0, 0);
}

bool Image::LoadHeader(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        MakeInvalid();
        return false;
    }
    return ReadHeader(std::move(bytes));
}

// Clears the old picture first, so a refused file leaves nothing of it behind. The EXIF segment is
// copied out before `bytes` is moved away; a span of size 0 leaves m_exif empty.
bool Image::ReadHeader(std::vector<uint8_t> bytes) {
    MakeInvalid();
    if (!LooksLikeJpeg(bytes.data(), bytes.size())) return false;
    TjHandle decoder(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (!decoder || tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height, &subsampling,
                                        &colorspace) != 0) {
        return false;
    }
    if (!SizeAllowed(width, height)) return false;
    m_width = m_nominalWidth = width;
    m_height = m_nominalHeight = height;
    m_channels = colorspace == TJCS_GRAY ? 1 : 3;
    SegmentSpan exif = FindExifSegment(bytes.data(), bytes.size());
    m_exif.assign(bytes.begin() + exif.offset, bytes.begin() + exif.offset + exif.size);
    m_jpeg = std::move(bytes);
    m_state = State::HeaderOnly;
    return true;
}

bool Image::DecodeAtLeast(int minWidth, int minHeight) {
    // A decoded picture is not decoded again, even for a larger minimum: its compressed bytes are
    // gone.
    if (m_state != State::HeaderOnly) return m_state == State::Decoded;
    tjscalingfactor scale = ScaleCovering(m_width, m_height, std::max(minWidth, 1), std::max(minHeight, 1));
    // With no minimum on either side the scale set by SetJpegScale decides. With a minimum on one
    // side only, the other counts as 1 and so does not limit the choice.
    if (minWidth <= 0 && minHeight <= 0) scale = {1, m_scaleDenominator};
    // TJSCALED rounds up: 4001 pixels at 1/8 become 501. The buffer must be sized from these same
    // numbers.
    int width = TJSCALED(m_width, scale);
    int height = TJSCALED(m_height, scale);
    TjHandle decoder(tjInitDecompress());
    try {
        m_pixels.assign(static_cast<size_t>(width) * height * m_channels, 0);
    } catch (const std::bad_alloc&) {
        MakeInvalid();
        return false;
    }
    int format = m_channels == 1 ? TJPF_GRAY : TJPF_RGB;
    if (!decoder || tjDecompress2(decoder.get(), m_jpeg.data(), m_jpeg.size(), m_pixels.data(), width, 0, height,
                                  format, kDecodeFlags) != 0) {
        MakeInvalid();
        return false;
    }
    m_width = width;
    m_height = height;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Only the decoded size was changed above; the nominal size still tells the full scale.
    std::vector<uint8_t>().swap(m_jpeg);
    m_state = State::Decoded;
    return true;
}

void Image::MakeInvalid() {
    m_state = State::Empty;
    m_width = m_height = m_nominalWidth = m_nominalHeight = 0;
    m_channels = 3;
    std::vector<uint8_t>().swap(m_pixels);
    std::vector<uint8_t>().swap(m_jpeg);
    m_exif.clear();
}

bool Image::IncreaseBpp(int bpp) {
    if (bpp != 24 || m_state != State::Decoded) return false;
    if (m_channels == 3) return true;
    std::vector<uint8_t> colour(m_pixels.size() * 3);
    // With one channel the sample count is the pixel count, so each grey value is written three
    // times.
    for (size_t i = 0; i < m_pixels.size(); ++i) colour[3 * i] = colour[3 * i + 1] = colour[3 * i + 2] = m_pixels[i];
    m_pixels = std::move(colour);
    m_channels = 3;
    return true;
}

// Callers check IsValid first, as the pixels are moved out here. Both sizes swap along with them,
// or the row length would no longer match: 3 × 2 becomes 2 × 3.
void Image::Rotate(bool clockwise) {
    PixelBuffer turned = RotateQuarter({m_width, m_height, m_channels, std::move(m_pixels)}, clockwise);
    m_pixels = std::move(turned.bytes);
    std::swap(m_width, m_height);
    std::swap(m_nominalWidth, m_nominalHeight);
    // The pixels now stand upright; a viewer that turned them again by the old tag would tip them over.
    if (!m_exif.empty()) SetExifOrientation(m_exif.data(), m_exif.size(), 1);
}

bool Image::RotateRight() {
    if (!IsValid()) return false;
    Rotate(true);
    return true;
}

bool Image::RotateLeft() {
    if (!IsValid()) return false;
    Rotate(false);
    return true;
}

void Image::SetJpegQuality(int quality) { m_quality = std::clamp(quality, 1, 100); }

bool Image::Save(const std::string& path, FlushMode flush) const {
    return SaveAs(path, flush, ClaimMode::Replace) == ClaimResult::Claimed;
}

ClaimResult Image::SaveAs(const std::string& path, FlushMode flush, ClaimMode mode, std::string* error,
                          const std::string& shownAs) const {
    const auto failed = [&](ReasonWord reason) {
        if (error != nullptr) *error = ReasonText(reason) + " " + (shownAs.empty() ? path : shownAs);
        return ClaimResult::Failed;
    };
    if (!IsValid()) return failed(ReasonWord::NoPictureToSave);
    TjHandle encoder(tjInitCompress());
    if (!encoder) return failed(ReasonWord::NoEncoder);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    int format = m_channels == 1 ? TJPF_GRAY : TJPF_RGB;
    int subsampling = m_channels == 1 ? TJSAMP_GRAY : TJSAMP_420;
    int result = tjCompress2(encoder.get(), m_pixels.data(), m_width, 0, m_height, format, &output, &outputSize,
                             subsampling, m_quality, 0);
    // Takes the encoder's buffer over before the result is looked at, so the failure path has it
    // owned too. `output` is still read below, while `owned` lives.
    TjBuffer owned(output);
    if (result != 0) return failed(ReasonWord::Encoding);
    std::vector<uint8_t> jpeg(output, output + outputSize);
    // The encoder was given pixels only, so the kept segment has to be put back into its output.
    if (!m_exif.empty()) jpeg = WithExifSegment(jpeg, m_exif);
    return WriteFileAs(path, jpeg.data(), jpeg.size(), flush, mode, error, shownAs);
}

// Both checks come before the pixels are moved out, so a refusal leaves the picture as it was.
bool Image::Resample(int width, int height) {
    if (!IsValid() || !SizeAllowed(width, height)) return false;
    PixelBuffer source{m_width, m_height, m_channels, std::move(m_pixels)};
    PixelBuffer resized = ResampleBilinear(source, width, height);
    m_pixels = std::move(resized.bytes);
    m_width = m_nominalWidth = width;
    m_height = m_nominalHeight = height;
    // The EXIF block describes the camera's picture, not a resized copy of it.
    m_exif.clear();
    return true;
}

bool Image::Thumbnail(int width, int height, PixelColor margin) {
    if (!IsValid() || !SizeAllowed(width, height) || !IncreaseBpp(24)) return false;
    // Fits the nominal size, not the decoded one: 1000 × 750 decoded from 4000 × 3000 gives the
    // same thumbnail size as a full decode. Conversion to 24 bits has come first, since the
    // copying below counts three bytes a pixel.
    PixelSize fit = FitInside(m_nominalWidth, m_nominalHeight, width, height);
    if ((fit.width != m_width || fit.height != m_height) && !Resample(fit.width, fit.height)) return false;
    std::vector<uint8_t> canvas(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < canvas.size(); i += 3) {
        canvas[i] = margin.red;
        canvas[i + 1] = margin.green;
        canvas[i + 2] = margin.blue;
    }
    // An odd remainder puts the extra pixel on the right or bottom: 113 in 160 leaves 23 on the
    // left and 24 on the right. Neither offset is negative, as the fit never exceeds the box.
    int left = (width - m_width) / 2;
    int top = (height - m_height) / 2;
    size_t rowBytes = static_cast<size_t>(m_width) * 3;
    for (int y = 0; y < m_height; ++y) {
        std::copy_n(m_pixels.data() + y * rowBytes, rowBytes,
                    canvas.data() + (static_cast<size_t>(top + y) * width + left) * 3);
    }
    m_pixels = std::move(canvas);
    m_width = m_nominalWidth = width;
    m_height = m_nominalHeight = height;
    // Resample is skipped when the size already matches, so the EXIF block has to be dropped here
    // as well.
    m_exif.clear();
    return true;
}

bool Image::UnsharpMask(double radius, double amount, int threshold) {
    if (!IsValid()) return false;
    PixelBuffer buffer{m_width, m_height, m_channels, std::move(m_pixels)};
    SharpenUnsharpMask(buffer, radius, amount, threshold);
    m_pixels = std::move(buffer.bytes);
    return true;
}

PixelColor Image::GetPixelColor(int x, int y) const {
    if (!IsValid() || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    // Row 0 is the last one stored: in a 10 × 3 colour picture, x = 4, y = 0 is at (2 × 10 + 4) ×
    // 3 = 72. Red is stored first but PixelColor begins with blue, hence the reversed offsets
    // below.
    size_t at = (static_cast<size_t>(m_height - 1 - y) * m_width + x) * m_channels;
    if (m_channels == 1) return {m_pixels[at], m_pixels[at], m_pixels[at], 0};
    return {m_pixels[at + 2], m_pixels[at + 1], m_pixels[at], 0};
}

}  // namespace kalvo
