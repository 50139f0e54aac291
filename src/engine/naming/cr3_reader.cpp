/*
 * Reads the shooting data of a CR3 picture from two TIFF streams inside its Canon box. It checks
 * the brand, goes down through "moov" to the box with Canon's UUID, picks out CMT1 and CMT2, and
 * reads both into the same info, CMT1 first. That order matters, since the second reading decides
 * the result and the first one's date is the fallback.
 */
#include "engine/naming/cr3_reader.h"

#include <cstring>
#include <optional>

#include "engine/naming/iso_box.h"
#include "engine/naming/tiff_ifd_reader.h"

namespace kalvo {

namespace {

constexpr uint8_t kCanonUuid[16] = {0x85, 0xc0, 0xb6, 0x87, 0x82, 0x0f, 0x11, 0xe0,
                                    0x81, 0x11, 0xf4, 0xce, 0x46, 0x2b, 0x6a, 0x48};
constexpr uint64_t kUuidSize = 16;

bool IsCr3(MediaBytes& bytes, const IsoBox& ftyp) {
    const uint8_t* brand = ftyp.PayloadSize() >= 4 ? bytes.At(ftyp.payload, 4) : nullptr;
    return brand != nullptr && std::memcmp(brand, "crx ", 4) == 0;
}

// Several "uuid" boxes may stand side by side, so each is compared by its first 16 payload bytes
// until one matches.
std::optional<IsoBox> CanonBox(MediaBytes& bytes, const IsoBox& moov) {
    IsoBoxWalk walk(bytes, moov);
    while (std::optional<IsoBox> box = walk.Find(FourCc("uuid"))) {
        const uint8_t* uuid = box->PayloadSize() >= kUuidSize ? bytes.At(box->payload, kUuidSize) : nullptr;
        if (uuid != nullptr && std::memcmp(uuid, kCanonUuid, kUuidSize) == 0) return box;
    }
    return std::nullopt;
}

// A missing box counts as one without a date, so the other box can still supply it.
bool ReadBox(ShootingInfo& info, MediaBytes& bytes, const std::optional<IsoBox>& box, FirstIfd first) {
    if (!box) return FailRead(info, ExifReason::NoDate);
    return ReadTiffShootingInfo(info, bytes, box->payload, box->PayloadSize(), first);
}

}  // namespace

bool ReadCr3Info(ShootingInfo& info, MediaBytes& bytes) {
    IsoBoxWalk top(bytes, 0, bytes.Size());
    const std::optional<IsoBox> ftyp = top.Next();
    if (!ftyp || ftyp->type != FourCc("ftyp") || !IsCr3(bytes, *ftyp)) return FailRead(info, ExifReason::NoMetadata);
    const std::optional<IsoBox> moov = top.Find(FourCc("moov"));
    const std::optional<IsoBox> canon = moov ? CanonBox(bytes, *moov) : std::nullopt;
    if (!canon) return FailRead(info, ExifReason::NoMetadata);
    std::optional<IsoBox> cmt1, cmt2;
    // The box's payload opens with its UUID, so the child boxes begin 16 bytes in.
    IsoBoxWalk walk(bytes, *canon, kUuidSize);
    // The thumbnail and the preview follow; their headers are not worth a read.
    while (!(cmt1 && cmt2)) {
        const std::optional<IsoBox> box = walk.Next();
        if (!box) break;
        if (box->type == FourCc("CMT1") && !cmt1) cmt1 = box;
        if (box->type == FourCc("CMT2") && !cmt2) cmt2 = box;
    }
    if (!cmt1 && !cmt2) return FailRead(info, ExifReason::NoMetadata);

    // DateTimeOriginal of CMT2 wins over DateTime of CMT1, as the Exif IFD's does over IFD0's.
    const bool fromIfd0 = ReadBox(info, bytes, cmt1, FirstIfd::Ifd0);
    // A CMT1 without a date is acceptable, as CMT2 may have one; any other failure ends the
    // reading.
    if (!fromIfd0 && info.reason != ExifReason::NoDate) return false;
    // Kept aside because CMT2 is read into the same info.
    const int64_t ifd0Time = info.shootingTime;
    if (ReadBox(info, bytes, cmt2, FirstIfd::ExifIfd)) return true;
    // Only a CMT2 that merely lacks a date falls back to CMT1's time; one that fails otherwise
    // fails the picture, even if CMT1 had a date.
    if (info.reason != ExifReason::NoDate || !fromIfd0) return false;
    info.shootingTime = ifd0Time;
    info.reason = ExifReason::Ok;
    return true;
}

}  // namespace kalvo
