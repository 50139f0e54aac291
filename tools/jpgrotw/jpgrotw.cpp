// jpgrotw ANGLE PATH: turns the JPEG picture at PATH a quarter turn in place, without loss.
// ANGLE 90 turns it clockwise, 270 counter-clockwise. Every marker segment is kept; the EXIF
// orientation tag is set to 1, since the pixels now stand as the tag asked. A picture that cannot be
// turned without loss (a side that is not a whole number of blocks for its chroma subsampling) is
// refused and left untouched. Exit status 0 on success, 1 on failure, 2 for a bad command line; every
// failure prints one line naming what was being done.

#include <turbojpeg.h>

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

    tjtransform transform{};
    transform.op = operation;
    // Not TJXOPT_COPYNONE: every marker segment (EXIF, maker notes, ICC profile) goes along.
    transform.options = TJXOPT_PERFECT;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    int result = tjTransform(transformer.get(), input.data(), input.size(), 1, &output, &outputSize, &transform,
                             TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS);
    TjBuffer owned(output);
    if (result != 0) return Fail("while transforming " + path, tjGetErrorStr2(transformer.get()));

    ResetOrientation(output, outputSize);
    if (!kalvo::ReplaceFileBytes(path, output, outputSize, kalvo::FlushMode::Sync)) {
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
