/*
 * Reads the shooting details from the EXIF segment at the start of a JPEG, from a file or from
 * memory. Both ways check the lead-in first, learn from it how long the segment is, make sure that
 * many bytes are there, and then hand the part from the TIFF header on to the shared TIFF reader.
 * The file way copies the segment into a buffer, while the memory way parses the caller's bytes in
 * place.
 */
#include "engine/naming/exif_reader.h"

#include <cstring>
#include <vector>

#include "engine/naming/media_bytes.h"
#include "engine/naming/tiff_ifd_reader.h"
#include "platform/folder_source.h"

namespace kalvo {

namespace {

constexpr size_t kMinimumBuffer = 32;

// Reads the block of `bufferSize` bytes whose lead-in has been checked.
bool ReadBlock(ShootingInfo& info, const uint8_t* buffer, size_t bufferSize) {
    // The block starts at the TIFF header, so the offsets stored in it can be used as they stand.
    MediaBytes block(buffer + kExifTiffBase, bufferSize - kExifTiffBase);
    return ReadTiffShootingInfo(info, block, 0, bufferSize - kExifTiffBase);
}

}  // namespace

ExifReason CheckLeadIn(const uint8_t* head, size_t& bufferSize) {
    static const uint8_t kMarkers[4] = {0xFF, 0xD8, 0xFF, 0xE1};
    static const uint8_t kIdentifier[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (std::memcmp(head, kMarkers, 4) != 0) return ExifReason::NotApp1First;
    if (std::memcmp(head + 6, kIdentifier, 6) != 0) return ExifReason::NoExifIdentifier;
    // The big-endian length counts its own two bytes but not the four marker bytes before it: 0x01
    // 0x00 gives 256 + 4 = 260.
    bufferSize = ((size_t{head[4]} << 8) | head[5]) + 4;
    // This minimum also keeps the subtractions of kExifLeadIn and kExifTiffBase from wrapping
    // below zero.
    if (bufferSize < kMinimumBuffer) return ExifReason::TinySegment;
    return ExifReason::Ok;
}

bool ReadExifHeader(ShootingInfo& info, const std::string& path) {
    return ReadExifHeader(info, *FolderSource::Plain(), path);
}

bool ReadExifHeader(ShootingInfo& info, Source& source, const std::string& path) {
    info.reason = ExifReason::Ok;
    std::unique_ptr<SourceFile> file = source.Open(path);
    if (!file) return FailRead(info, ExifReason::CannotRead);
    uint8_t head[kExifLeadIn];
    if (file->Read(head, kExifLeadIn) < kExifLeadIn) return FailRead(info, ExifReason::CannotRead);
    size_t bufferSize = 0;
    if (ExifReason reason = CheckLeadIn(head, bufferSize); reason != ExifReason::Ok)
        return FailRead(info, reason);

    std::vector<uint8_t> buffer(bufferSize);
    // The lead-in was already consumed from the file, so it is copied in front to keep positions
    // counting from the file's start.
    std::memcpy(buffer.data(), head, kExifLeadIn);
    const size_t rest = bufferSize - kExifLeadIn;
    if (file->Read(buffer.data() + kExifLeadIn, rest) < rest) return FailRead(info, ExifReason::ShortSegment);
    file.reset();
    return ReadBlock(info, buffer.data(), bufferSize);
}

bool ReadExifHeaderFromBytes(ShootingInfo& info, const uint8_t* data, size_t size) {
    info.reason = ExifReason::Ok;
    if (size < kExifLeadIn) return FailRead(info, ExifReason::CannotRead);
    size_t bufferSize = 0;
    if (ExifReason reason = CheckLeadIn(data, bufferSize); reason != ExifReason::Ok)
        return FailRead(info, reason);
    if (size < bufferSize) return FailRead(info, ExifReason::ShortSegment);
    return ReadBlock(info, data, bufferSize);
}

}  // namespace kalvo
