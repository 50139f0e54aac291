/*
 * Compresses RGB or grey pixels to JPEG through one TurboJPEG handle that is created with the
 * encoder and reused by each call. If creation fails, the handle stays null and later calls return
 * empty bytes, with the creation error still stored. Thumbnails are shrunk first and take the same
 * path.
 */
#include "mkcard/jpeg_encoder.h"

#include <algorithm>

#include "mkcard/pixels.h"

#include <turbojpeg.h>

namespace kalvo::mkcard {

namespace {

int TurboSubsampling(Subsampling subsampling) {
    switch (subsampling) {
    case Subsampling::S444:
        return TJSAMP_444;
    case Subsampling::S422:
        return TJSAMP_422;
    case Subsampling::S420:
        return TJSAMP_420;
    case Subsampling::Grey:
        return TJSAMP_GRAY;
    }
    return TJSAMP_420;
}

struct TurboBufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

void JpegEncoder::HandleCloser::operator()(void* handle) const { tjDestroy(handle); }

JpegEncoder::JpegEncoder() : m_handle(tjInitCompress()) {
    if (!m_handle) m_error = "while creating the TurboJPEG compressor: " + std::string(tjGetErrorStr2(nullptr));
}

std::vector<uint8_t> JpegEncoder::Encode(const std::vector<uint8_t>& pixels, int width, int height,
                                         Subsampling subsampling, int quality) {
    if (!m_handle) return {};
    const bool grey = subsampling == Subsampling::Grey;
    const size_t needed = size_t(width) * size_t(height) * (grey ? 1 : 3);
    // The signs are checked before the size, because a negative side turns into a huge unsigned
    // number above.
    if (width <= 0 || height <= 0 || pixels.size() < needed) {
        m_error = "while encoding: the pixel buffer does not match the picture size";
        return {};
    }
    unsigned char* raw = nullptr;
    unsigned long size = 0;
    // The null buffer lets TurboJPEG allocate the output, and pitch 0 means rows without padding.
    const int rc = tjCompress2(m_handle.get(), pixels.data(), width, 0, height, grey ? TJPF_GRAY : TJPF_RGB, &raw,
                               &size, TurboSubsampling(subsampling), quality, 0);
    // Takes ownership before the result is checked, so the buffer is also freed on failure.
    std::unique_ptr<unsigned char, TurboBufferFree> buffer(raw);
    if (rc != 0) {
        m_error = "while encoding the JPEG: " + std::string(tjGetErrorStr2(m_handle.get()));
        return {};
    }
    return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

std::vector<uint8_t> EncodeThumbnail(JpegEncoder& encoder, const std::vector<uint8_t>& pixels, const PictureSpec& recipe) {
    const int channels = recipe.subsampling == Subsampling::Grey ? 1 : 3;
    const int width = std::min(160, recipe.width);
    // A 4000x3000 picture gives 160x120. Very wide pictures would round to height 0, hence the
    // minimum of 1.
    const int height = std::max(1, recipe.height * width / recipe.width);
    return encoder.Encode(ShrinkPixels(pixels, recipe.width, recipe.height, channels, width, height), width, height,
                          recipe.subsampling, 80);
}

}  // namespace kalvo::mkcard
