/*
 * Reaches the EXIF data of a RAF file through the preview that its header points to, then leaves
 * the parsing to the shared TIFF reader.
 */
#include "engine/naming/raf_reader.h"

#include <cstring>

#include "engine/naming/exif_reader.h"
#include "engine/naming/iso_box.h"
#include "engine/naming/tiff_ifd_reader.h"

namespace kalvo {

namespace {

constexpr char kMagic[] = "FUJIFILMCCD-RAW ";
// Leaves out the terminating zero of kMagic, which the file does not have to hold.
constexpr uint64_t kMagicSize = 16;
constexpr uint64_t kPreviewOffsetAt = 84;
constexpr uint64_t kHeaderSize = 92;

}  // namespace

bool ReadRafInfo(ShootingInfo& info, MediaBytes& bytes) {
    const uint8_t* header = bytes.At(0, kHeaderSize);
    if (header == nullptr || std::memcmp(header, kMagic, kMagicSize) != 0) return FailRead(info, ExifReason::NoMetadata);
    // Both numbers are taken out before the next At call, which may replace the window `header`
    // points into.
    const uint64_t preview = BigEndian(header + kPreviewOffsetAt, 4);
    const uint64_t previewLength = BigEndian(header + kPreviewOffsetAt + 4, 4);
    const uint8_t* head = previewLength >= kExifLeadIn ? bytes.At(preview, kExifLeadIn) : nullptr;
    if (head == nullptr) return FailRead(info, ExifReason::NoMetadata);
    size_t segment = 0;
    if (ExifReason reason = CheckLeadIn(head, segment); reason != ExifReason::Ok) return FailRead(info, reason);
    // The segment's stated length must fit inside the preview.
    if (segment > previewLength) return FailRead(info, ExifReason::ShortSegment);
    return ReadTiffShootingInfo(info, bytes, preview + kExifTiffBase, segment - kExifTiffBase);
}

}  // namespace kalvo
