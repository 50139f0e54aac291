// Any bytes as a file of one media format for its metadata reader: it must answer with a reason code,
// never read outside the bytes it was given or a read brought in, never call a read a success without
// a usable time. Each input is read from memory, then as a file through the program's own reads and
// read budget: once with the program's read-ahead, once with a small one that puts the edges of the
// reads inside small inputs. Each target built from this file names its format with
// KALVO_FUZZ_MEDIA_FORMAT (a MediaFormat value).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/naming/media_info_reader.h"
#include "memory_file.h"
#include "platform/file_reader.h"

#ifndef KALVO_FUZZ_MEDIA_FORMAT
#error "KALVO_FUZZ_MEDIA_FORMAT must name the MediaFormat to fuzz (kalvo_media_fuzz_target sets it)"
#endif

namespace {

constexpr kalvo::MediaFormat kFormat = kalvo::MediaFormat::KALVO_FUZZ_MEDIA_FORMAT;
constexpr size_t kSmallReadAhead = 256;

void Check(bool ok, const kalvo::ShootingInfo& info) {
    if (ok != (info.reason == kalvo::ExifReason::Ok)) std::abort();
    if (ok && info.shootingTime < 0) std::abort();
    // A zone, when one was read, is one of the world's, and a moment in UTC carries none.
    constexpr int32_t kFarthest = 14 * 3600 + 59 * 60;
    if (info.utcOffset && (*info.utcOffset < -kFarthest || *info.utcOffset > kFarthest || info.utcTime)) std::abort();
}

void ReadFromMemory(const uint8_t* data, size_t size) {
    // An exact-size copy lets the address checker catch a read one byte past the end.
    std::vector<uint8_t> copy(data, data + size);
    kalvo::MediaBytes bytes(copy.data(), copy.size());
    kalvo::ShootingInfo info;
    Check(kalvo::ReadMediaInfoFrom(info, bytes, kFormat), info);
}

void ReadWithSmallWindows(const std::string& path) {
    kalvo::FileReader file;
    if (!file.Open(path)) std::abort();
    kalvo::MediaBytes bytes(file, kSmallReadAhead);
    kalvo::ShootingInfo info;
    Check(kalvo::ReadMediaInfoFrom(info, bytes, kFormat), info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadFromMemory(data, size);
    static kalvo::fuzz::MemoryFile file;
    const std::string& path = file.Hold(data, size);
    kalvo::ShootingInfo info;
    Check(kalvo::ReadMediaInfo(info, path, kFormat), info);
    ReadWithSmallWindows(path);
    return 0;
}
