#pragma once

#include <turbojpeg.h>

#include <memory>

namespace kalvo {

// Owns a TurboJPEG instance: every path out of a decode, encode or transform releases it.
struct TjHandleDeleter {
    void operator()(void* handle) const {
        if (handle != nullptr) tjDestroy(handle);
    }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

// Owns a buffer that TurboJPEG allocated (compressed output, transformed output).
struct TjBufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
using TjBuffer = std::unique_ptr<unsigned char, TjBufferDeleter>;

}  // namespace kalvo
