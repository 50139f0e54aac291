// jpgrotw ANGLE PATH: turns the JPEG picture at PATH a quarter turn in place, without loss.
// ANGLE 90 turns it clockwise, 270 counter-clockwise. Every marker segment is kept; the EXIF
// orientation tag is set to 1, since the pixels now stand as the tag asked. A picture that cannot be
// turned without loss (a side that is not a whole number of blocks for its chroma subsampling) is
// refused and left untouched. Exit status 0 on success, 1 on failure, 2 for a bad command line; every
// failure prints one line naming what was being done.

#include <turbojpeg.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/jpeg_segments.h"
#include "platform/tj_handle.h"

namespace {

using kalvo::TjBuffer;
using kalvo::TjHandle;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Fail(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "jpgrotw: %s: %s\n", what.c_str(), detail.c_str());
    return kFailed;
}

bool ParseAngle(const std::string& text, int& operation) {
    if (text == "90") operation = TJXOP_ROT90;
    else if (text == "270") operation = TJXOP_ROT270;
    else return false;
    return true;
}

// Room for the whole turned file, so that TurboJPEG writes it once instead of growing its buffer by
// doubling (each step a fresh allocation, page faults and a copy of all written so far). A turn keeps
// the product of the sides and the chroma share, so the bound for the untouched sides holds; the
// copied marker segments (EXIF, ICC profile, previews) can exceed the bound's header allowance, but
// never the input they come from. Pages past the written size are never touched. 0 when the bound
// does not fit an allocation (or the header is out of the library's bounds): TurboJPEG then grows its
// own buffer.
unsigned long OutputBound(int width, int height, int subsampling, size_t inputSize) {
    unsigned long bound = tjBufSize(width, height, subsampling);
    if (bound == static_cast<unsigned long>(-1)) return 0;
    if (inputSize > static_cast<size_t>(INT_MAX) || bound > static_cast<unsigned long>(INT_MAX) - inputSize) return 0;
    return bound + inputSize;
}

// The turned file, in the buffer allocated up front or in one the library grew into.
struct TurnedJpeg {
    TjBuffer owned;
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Turns `input` into `turned`, starting from a buffer of `bound` bytes when `bound` is not 0.
bool Transform(void* transformer, int operation, const std::vector<uint8_t>& input, unsigned long bound,
               TurnedJpeg& turned) {
    tjtransform transform{};
    transform.op = operation;
    // Not TJXOPT_COPYNONE: every marker segment (EXIF, maker notes, ICC profile) goes along.
    transform.options = TJXOPT_PERFECT;
    // Not TJFLAG_NOREALLOC: with it the library holds the buffer to its own bound, which leaves out
    // the copied segments, and refuses pictures whose segments outgrow that.
    turned.owned.reset(bound == 0 ? nullptr : tjAlloc(static_cast<int>(bound)));
    turned.data = turned.owned.get();
    turned.size = turned.owned ? bound : 0;
    int result = tjTransform(transformer, input.data(), input.size(), 1, &turned.data, &turned.size, &transform,
                             TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS);
    if (turned.data != turned.owned.get()) {
        // Whether the library freed the first buffer when it grew is not promised across versions; in
        // a command that ends right after, leaving it is harmless where freeing it twice is not.
        static_cast<void>(turned.owned.release());
        turned.owned.reset(turned.data);
    }
    return result == 0;
}

// Sets the orientation tag of the turned file's EXIF block to 1, in place.
void ResetOrientation(unsigned char* jpeg, unsigned long size) {
    kalvo::SegmentSpan exif = kalvo::FindExifSegment(jpeg, size);
    if (exif.size != 0) kalvo::SetExifOrientation(jpeg + exif.offset, exif.size, 1);
}

int Turn(int operation, const std::string& path) {
    std::vector<uint8_t> input;
    if (!kalvo::ReadFileBytes(path, input)) return Fail("while reading " + path, "cannot read the file");

    TjHandle transformer(tjInitTransform());
    if (!transformer) return Fail("while starting the JPEG transformer", tjGetErrorStr2(nullptr));
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(transformer.get(), input.data(), input.size(), &width, &height, &subsampling,
                            &colorspace) != 0) {
        return Fail("while reading JPEG header of " + path, tjGetErrorStr2(transformer.get()));
    }

    TurnedJpeg turned;
    if (!Transform(transformer.get(), operation, input, OutputBound(width, height, subsampling, input.size()), turned)) {
        return Fail("while transforming " + path, tjGetErrorStr2(transformer.get()));
    }

    ResetOrientation(turned.data, turned.size);
    if (!kalvo::ReplaceFileBytes(path, turned.data, turned.size, kalvo::FlushMode::Sync)) {
        return Fail("while writing " + path, "cannot replace the file");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int operation = 0;
    if (argc != 3 || !ParseAngle(argv[1], operation)) {
        std::fprintf(stderr, "usage: jpgrotw 90|270 PATH\n");
        return kUsage;
    }
    return Turn(operation, argv[2]);
}
