// Any bytes as the start of a JPEG file for the own EXIF reader: it must answer with a reason code,
// never read outside the bytes it was given, and never call a read a success without a usable date.
// Each input is read from memory and then as a file, through the reads the program makes of a JPEG.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/naming/exif_reader.h"
#include "memory_file.h"

namespace {

void Check(bool ok, const kalvo::ShootingInfo& info) {
    if (ok != (info.reason == kalvo::ExifReason::Ok)) std::abort();
    if (ok && info.shootingTime == -1) std::abort();
    // An OffsetTimeOriginal, when one was read, is a zone of the world's.
    if (info.utcOffset && (*info.utcOffset < -14 * 3600 || *info.utcOffset > 14 * 3600 + 59 * 60)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy lets the address checker catch a read one byte past the end.
    std::vector<uint8_t> bytes(data, data + size);
    kalvo::ShootingInfo info;
    Check(kalvo::ReadExifHeaderFromBytes(info, bytes.data(), bytes.size()), info);
    static kalvo::fuzz::MemoryFile file;
    kalvo::ShootingInfo fromFile;
    Check(kalvo::ReadExifHeader(fromFile, file.Hold(data, size)), fromFile);
    return 0;
}
