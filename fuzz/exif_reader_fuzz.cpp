// Any bytes as the start of a JPEG file for the own EXIF reader: it must answer with a reason code,
// never read outside the bytes it was given, and never call a read a success without a usable date.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/naming/exif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy lets the address checker catch a read one byte past the end.
    std::vector<uint8_t> bytes(data, data + size);
    kalvo::ShootingInfo info;
    const bool ok = kalvo::ReadExifHeaderFromBytes(info, bytes.data(), bytes.size());
    if (ok != (info.reason == kalvo::ExifReason::Ok)) std::abort();
    if (ok && info.shootingTime == -1) std::abort();
    return 0;
}
