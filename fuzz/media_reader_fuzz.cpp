// Any bytes as a file of one media format for its metadata reader: it must answer with a reason code,
// never read outside the bytes it was given, never call a read a success without a usable time.
// Each target built from this file names its format with KALVO_FUZZ_MEDIA_FORMAT (a MediaFormat value).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/naming/media_info_reader.h"

#ifndef KALVO_FUZZ_MEDIA_FORMAT
#error "KALVO_FUZZ_MEDIA_FORMAT must name the MediaFormat to fuzz (kalvo_media_fuzz_target sets it)"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy lets the address checker catch a read one byte past the end.
    std::vector<uint8_t> copy(data, data + size);
    kalvo::MediaBytes bytes(copy.data(), copy.size());
    kalvo::ShootingInfo info;
    const bool ok = kalvo::ReadMediaInfoFrom(info, bytes, kalvo::MediaFormat::KALVO_FUZZ_MEDIA_FORMAT);
    if (ok != (info.reason == kalvo::ExifReason::Ok)) std::abort();
    if (ok && info.shootingTime < 0) std::abort();
    return 0;
}
