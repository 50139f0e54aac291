#include "engine/naming/heif_reader.h"

#include <cstring>
#include <optional>

#include "engine/naming/iso_box.h"
#include "engine/naming/tiff_ifd_reader.h"

namespace kalvo {

namespace {

constexpr uint64_t kFullBoxHeader = 4;  // version and flags

bool IsImageBrand(const uint8_t* brand) {
    static const char* const kBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1",
                                          "msf1", "miaf", "avif", "avis"};
    for (const char* known : kBrands) {
        if (std::memcmp(brand, known, 4) == 0) return true;
    }
    return false;
}

// The major brand, or any compatible one, is an image brand.
bool IsHeif(MediaBytes& bytes, const IsoBox& ftyp) {
    const uint64_t size = ftyp.PayloadSize();
    if (size < 8 || size > MediaBytes::kLargestRange) return false;
    const uint8_t* brands = bytes.At(ftyp.payload, size);
    if (brands == nullptr) return false;
    if (IsImageBrand(brands)) return true;
    // The minor version stands between the major brand and the compatible ones.
    for (uint64_t at = 8; at + 4 <= size; at += 4) {
        if (IsImageBrand(brands + at)) return true;
    }
    return false;
}

// A cursor over a box's payload that asks for each field as a range of its own: an "iloc" of
// zero-sized fields has no bytes to bound it, and this way each field is a step of the work budget.
class Cursor {
public:
    Cursor(MediaBytes& bytes, const IsoBox& box) : m_bytes(bytes), m_at(box.payload), m_end(box.end) {}

    // The next `size` bytes (0, 1, 2, 4 or 8 of them) as a big-endian number; false at the end or
    // once the bytes are refused, and every read after it fails too.
    bool Read(int size, uint64_t& value) {
        const uint64_t length = static_cast<uint64_t>(size);
        const uint8_t* p = !m_failed && length <= m_end - m_at ? m_bytes.At(m_at, length) : nullptr;
        if (p == nullptr) {
            m_failed = true;
            return false;
        }
        value = BigEndian(p, size);
        m_at += length;
        return true;
    }
    bool Failed() const { return m_failed; }

private:
    MediaBytes& m_bytes;
    uint64_t m_at;
    uint64_t m_end;
    bool m_failed = false;
};

// The id of the first item of type "Exif" in "iinf"; its item info entries of version 2 and 3 name a type.
std::optional<uint64_t> ExifItemId(MediaBytes& bytes, const IsoBox& iinf) {
    const uint8_t* head = iinf.PayloadSize() >= kFullBoxHeader ? bytes.At(iinf.payload, kFullBoxHeader) : nullptr;
    if (head == nullptr) return std::nullopt;
    const uint64_t countSize = head[0] == 0 ? 2 : 4;
    IsoBoxWalk walk(bytes, iinf, kFullBoxHeader + countSize);
    while (std::optional<IsoBox> infe = walk.Find(FourCc("infe"))) {
        const uint8_t* version = infe->PayloadSize() >= 1 ? bytes.At(infe->payload, 1) : nullptr;
        if (version == nullptr || (*version != 2 && *version != 3)) continue;
        const int idSize = *version == 2 ? 2 : 4;
        const uint64_t length = kFullBoxHeader + idSize + 2 + 4;  // version, flags, id, protection, type
        const uint8_t* p = infe->PayloadSize() >= length ? bytes.At(infe->payload, length) : nullptr;
        if (p == nullptr) continue;
        const uint8_t* type = p + kFullBoxHeader + idSize + 2;
        if (std::memcmp(type, "Exif", 4) == 0) return BigEndian(p + kFullBoxHeader, idSize);
    }
    return std::nullopt;
}

// Where an item's bytes lie, as "iloc" says.
struct ItemPlace {
    uint64_t offset = 0;  // in the file, or in "idat" when `inIdat`
    uint64_t length = 0;
    bool inIdat = false;
};

// The place of item `id` when it lies in one extent of this file; nothing otherwise.
std::optional<ItemPlace> ItemPlaceOf(MediaBytes& bytes, const IsoBox& iloc, uint64_t id) {
    Cursor in(bytes, iloc);
    uint64_t version = 0, flags = 0, sizes = 0, moreSizes = 0, count = 0;
    in.Read(1, version);
    in.Read(3, flags);
    in.Read(1, sizes);
    in.Read(1, moreSizes);
    if (in.Failed() || version > 2) return std::nullopt;
    const int offsetSize = static_cast<int>(sizes >> 4), lengthSize = static_cast<int>(sizes & 15);
    const int baseSize = static_cast<int>(moreSizes >> 4);
    const int indexSize = version == 0 ? 0 : static_cast<int>(moreSizes & 15);
    for (int s : {offsetSize, lengthSize, baseSize, indexSize}) {
        if (s != 0 && s != 4 && s != 8) return std::nullopt;
    }
    const int idSize = version < 2 ? 2 : 4;
    in.Read(version < 2 ? 2 : 4, count);
    for (uint64_t item = 0; item < count && !in.Failed(); ++item) {
        uint64_t itemId = 0, method = 0, reference = 0, base = 0, extents = 0;
        in.Read(idSize, itemId);
        if (version != 0) in.Read(2, method);
        in.Read(2, reference);
        in.Read(baseSize, base);
        in.Read(2, extents);
        ItemPlace place;
        for (uint64_t e = 0; e < extents && !in.Failed(); ++e) {
            uint64_t index = 0, offset = 0, length = 0;
            in.Read(indexSize, index);
            in.Read(offsetSize, offset);
            in.Read(lengthSize, length);
            place = {base + offset, length, (method & 15) == 1};
        }
        if (in.Failed() || itemId != id) continue;
        // An item in pieces, in another file or made by construction has no TIFF stream to read in place.
        const uint64_t methodNumber = method & 15;
        if (extents != 1 || reference != 0 || methodNumber > 1 || place.offset < base) return std::nullopt;
        return place;
    }
    return std::nullopt;
}

}  // namespace

bool ReadHeifInfo(ShootingInfo& info, MediaBytes& bytes) {
    IsoBoxWalk top(bytes, 0, bytes.Size());
    const std::optional<IsoBox> ftyp = top.Next();
    if (!ftyp || ftyp->type != FourCc("ftyp") || !IsHeif(bytes, *ftyp)) return FailRead(info, ExifReason::NoMetadata);
    const std::optional<IsoBox> meta = top.Find(FourCc("meta"));
    if (!meta) return FailRead(info, ExifReason::NoMetadata);
    std::optional<IsoBox> iinf, iloc, idat;
    IsoBoxWalk walk(bytes, *meta, kFullBoxHeader);
    while (std::optional<IsoBox> box = walk.Next()) {
        if (box->type == FourCc("iinf") && !iinf) iinf = box;
        if (box->type == FourCc("iloc") && !iloc) iloc = box;
        if (box->type == FourCc("idat") && !idat) idat = box;
    }
    const std::optional<uint64_t> id = iinf ? ExifItemId(bytes, *iinf) : std::nullopt;
    std::optional<ItemPlace> place = id && iloc ? ItemPlaceOf(bytes, *iloc, *id) : std::nullopt;
    if (!place || place->length < 4) return FailRead(info, ExifReason::NoMetadata);
    uint64_t start = place->offset;
    if (place->inIdat) {
        if (!idat || place->offset > idat->PayloadSize() || place->length > idat->PayloadSize() - place->offset)
            return FailRead(info, ExifReason::NoMetadata);
        start += idat->payload;
    }
    const uint8_t* lead = bytes.At(start, 4);
    if (lead == nullptr) return FailRead(info, ExifReason::NoMetadata);
    // The item begins with the offset of the TIFF header from the end of that field ("Exif\0\0" usually
    // comes between).
    const uint64_t tiffOffset = BigEndian(lead, 4);
    if (tiffOffset > place->length - 4) return FailRead(info, ExifReason::NoMetadata);
    return ReadTiffShootingInfo(info, bytes, start + 4 + tiffOffset, place->length - 4 - tiffOffset);
}

}  // namespace kalvo
