#pragma once

#include "mkcard/mkcard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kalvo::mkcard {

// Encodes 8-bit pixels to a baseline JPEG with TurboJPEG. The handle is owned and freed with the object.
class JpegEncoder {
public:
    JpegEncoder();

    // `pixels` holds width*height RGB triples, or width*height grey bytes for Subsampling::Grey.
    // Empty on failure, with the reason in Error().
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels, int width, int height,
                                Subsampling subsampling, int quality);

    const std::string& Error() const { return m_error; }

private:
    struct HandleCloser {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, HandleCloser> m_handle;
    std::string m_error;
};

// The thumbnail a camera embeds for the picture `pixels` painted by `recipe`: 160 pixels wide (or
// the picture's width when narrower), the aspect kept.
std::vector<uint8_t> EncodeThumbnail(JpegEncoder& encoder, const std::vector<uint8_t>& pixels, const PictureSpec& recipe);

}  // namespace kalvo::mkcard
