// Any bytes as an AVCHD clip-info file: its reader must answer with a reason code, never read outside
// the bytes it was given, never call a read a success without a usable time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/naming/avchd_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy lets the address checker catch a read one byte past the end.
    const std::vector<uint8_t> copy(data, data + size);
    kalvo::MediaBytes bytes(copy.data(), copy.size());
    kalvo::ShootingInfo info;
    const bool ok = kalvo::ReadClipInfo(info, bytes);
    if (ok != (info.reason == kalvo::ExifReason::Ok)) std::abort();
    if (ok && info.shootingTime < 0) std::abort();
    return 0;
}
