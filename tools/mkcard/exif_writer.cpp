/*
 * Builds TIFF blocks one directory at a time. Entries are made first, with their values already in
 * the chosen byte order; IfdSize tells how much room a directory will take, and AppendIfd writes
 * it with its longer values behind it. TiffBlock puts IFD0, the Exif IFD and the thumbnail in that
 * order, and its offsets hold for that order only. Offsets count from the start of the output
 * buffer, so the TIFF header has to come first in it.
 */
#include "mkcard/exif_writer.h"

#include <algorithm>
#include <cstddef>

namespace kalvo::mkcard {

namespace {

constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeUndefined = 7;

constexpr uint16_t kTagCompression = 0x0103;
constexpr uint16_t kTagMake = 0x010F;
constexpr uint16_t kTagModel = 0x0110;
constexpr uint16_t kTagOrientation = 0x0112;
constexpr uint16_t kTagDateTime = 0x0132;
constexpr uint16_t kTagThumbnailOffset = 0x0201;
constexpr uint16_t kTagThumbnailLength = 0x0202;
constexpr uint16_t kTagExifIfd = 0x8769;
// A value for kTagCompression, not a tag.
constexpr uint16_t kCompressionJpeg = 6;
constexpr uint16_t kTagExifVersion = 0x9000;
constexpr uint16_t kTagDateTimeOriginal = 0x9003;
constexpr uint16_t kTagOffsetTimeOriginal = 0x9011;

// Two bytes of order mark, two for the 42 and four for the offset.
constexpr uint32_t kTiffHeaderSize = 8;

// Bytes per component of each TIFF type; unknown types count as one byte so a wild type still lays out.
uint32_t TypeSize(uint16_t type) {
    switch (type) {
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 1;
    }
}

// TIFF wants values at even offsets: 5 bytes take 6, and 20 stay 20.
uint32_t Padded(uint32_t size) { return size + (size & 1u); }

}  // namespace

void ExifWriter::Put16(std::vector<uint8_t>& out, uint16_t value) const {
    if (m_order == ByteOrder::Intel) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
        return;
    }
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void ExifWriter::Put32(std::vector<uint8_t>& out, uint32_t value) const {
    // 0x11223344 comes out as 44 33 22 11 in Intel order and as 11 22 33 44 otherwise.
    if (m_order == ByteOrder::Intel) {
        Put16(out, static_cast<uint16_t>(value));
        Put16(out, static_cast<uint16_t>(value >> 16));
        return;
    }
    Put16(out, static_cast<uint16_t>(value >> 16));
    Put16(out, static_cast<uint16_t>(value));
}

ExifWriter::Entry ExifWriter::AsciiEntry(uint16_t tag, const AsciiTag& ascii) const {
    Entry entry;
    entry.tag = tag;
    // A recipe may declare a type or count that does not match its text; by default the count
    // includes the closing zero.
    entry.type = ascii.type.value_or(kTypeAscii);
    entry.count = ascii.count.value_or(static_cast<uint32_t>(ascii.text.size() + 1));
    entry.bytes.assign(ascii.text.begin(), ascii.text.end());
    entry.bytes.push_back(0);
    // The declared size, not the text, decides the place: that is what a reader trusting the entry does.
    const uint64_t declared = uint64_t{entry.count} * TypeSize(entry.type);
    // Three letters and the zero fit inline; four letters do not. With the default type, a
    // declared count of 100 sends even a short text out of line, and a count of 2 cuts a long one
    // to 4 bytes.
    entry.inlineValue = declared <= 4;
    if (entry.inlineValue && entry.bytes.size() > 4) entry.bytes.resize(4);
    return entry;
}

ExifWriter::Entry ExifWriter::ShortEntry(uint16_t tag, uint16_t value) const {
    // AppendIfd adds zeros behind the two bytes, so 6 fills the field as 06 00 00 00 in Intel
    // order and as 00 06 00 00 in the other.
    Entry entry{tag, kTypeShort, 1, {}, true};
    Put16(entry.bytes, value);
    return entry;
}

ExifWriter::Entry ExifWriter::LongEntry(uint16_t tag, uint32_t value) const {
    Entry entry{tag, kTypeLong, 1, {}, true};
    Put32(entry.bytes, value);
    return entry;
}

std::vector<ExifWriter::Entry> ExifWriter::Ifd0Entries(const ExifSpec& recipe) const {
    // Entries stay in ascending tag order, as TIFF requires.
    std::vector<Entry> entries;
    if (recipe.make) entries.push_back(AsciiEntry(kTagMake, *recipe.make));
    if (recipe.model) entries.push_back(AsciiEntry(kTagModel, *recipe.model));
    // An orientation of 0 means no tag.
    if (recipe.orientation != 0) entries.push_back(ShortEntry(kTagOrientation, static_cast<uint16_t>(recipe.orientation)));
    if (recipe.dateTime) entries.push_back(AsciiEntry(kTagDateTime, *recipe.dateTime));
    // Has to stay the last entry, because TiffBlock reaches it with back().
    if (recipe.exifIfd) entries.push_back(LongEntry(kTagExifIfd, 0));  // offset patched once the layout is known
    return entries;
}

std::vector<ExifWriter::Entry> ExifWriter::ExifIfdEntries(const ExifSpec& recipe) const {
    std::vector<Entry> entries;
    entries.push_back(Entry{kTagExifVersion, kTypeUndefined, 4, {'0', '2', '2', '0'}, true});
    if (recipe.dateTimeOriginal) entries.push_back(AsciiEntry(kTagDateTimeOriginal, *recipe.dateTimeOriginal));
    if (recipe.offsetTimeOriginal)
        entries.push_back(AsciiEntry(kTagOffsetTimeOriginal, *recipe.offsetTimeOriginal));
    return entries;
}

uint32_t ExifWriter::IfdSize(const std::vector<Entry>& entries) {
    // Three inline entries take 2 + 36 + 4 = 42 bytes. This has to match what AppendIfd writes,
    // since offsets past a directory are worked out from it beforehand.
    uint32_t size = 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    for (const Entry& entry : entries) {
        if (!entry.inlineValue) size += Padded(static_cast<uint32_t>(entry.bytes.size()));
    }
    return size;
}

// Overwrites four bytes that must already be in `out`.
void ExifWriter::Set32(std::vector<uint8_t>& out, size_t at, uint32_t value) const {
    std::vector<uint8_t> bytes;
    Put32(bytes, value);
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

size_t ExifWriter::AppendIfd(std::vector<uint8_t>& out, const std::vector<Entry>& entries) const {
    const uint32_t start = static_cast<uint32_t>(out.size());
    // Values start behind the next-IFD field: for one entry at offset 8, that is 8 + 2 + 12 + 4 =
    // 26.
    uint32_t dataOffset = start + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    Put16(out, static_cast<uint16_t>(entries.size()));
    for (const Entry& entry : entries) {
        Put16(out, entry.tag);
        Put16(out, entry.type);
        Put32(out, entry.count);
        if (entry.inlineValue) {
            // Inline values keep their stored order and are left-aligned in the 4-byte field.
            for (size_t i = 0; i < 4; ++i) out.push_back(i < entry.bytes.size() ? entry.bytes[i] : 0);
            continue;
        }
        // The loop that writes the values below keeps the same order and padding; a change to one
        // alone would leave later offsets pointing at the wrong bytes.
        Put32(out, dataOffset);
        dataOffset += Padded(static_cast<uint32_t>(entry.bytes.size()));
    }
    const size_t next = out.size();
    Put32(out, 0);  // no next IFD
    for (const Entry& entry : entries) {
        if (entry.inlineValue) continue;
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
        if (entry.bytes.size() & 1u) out.push_back(0);
    }
    return next;
}

// IFD1 with the thumbnail's bytes right after it, linked from the IFD whose next field is at
// `previousNext`.
void ExifWriter::AppendThumbnail(std::vector<uint8_t>& out, size_t previousNext, const std::vector<uint8_t>& jpeg) const {
    // Linked before anything is appended, while the end of `out` is still where IFD1 will start.
    Set32(out, previousNext, static_cast<uint32_t>(out.size()));
    std::vector<Entry> ifd1 = {ShortEntry(kTagCompression, kCompressionJpeg), LongEntry(kTagThumbnailOffset, 0),
                               LongEntry(kTagThumbnailLength, static_cast<uint32_t>(jpeg.size()))};
    ifd1[1].bytes.clear();
    // All three entries are inline, so the size is 42 whatever this one holds, and the JPEG starts
    // 42 bytes after IFD1 does.
    Put32(ifd1[1].bytes, static_cast<uint32_t>(out.size()) + IfdSize(ifd1));
    AppendIfd(out, ifd1);
    out.insert(out.end(), jpeg.begin(), jpeg.end());
}

// The byte order mark, 42 and the offset of the first IFD, which follows the header.
std::vector<uint8_t> ExifWriter::TiffHeader() const {
    std::vector<uint8_t> out;
    if (m_order == ByteOrder::Intel) {
        out = {'I', 'I'};
    } else {
        out = {'M', 'M'};
    }
    Put16(out, 42);
    Put32(out, kTiffHeaderSize);
    return out;
}

std::vector<uint8_t> ExifWriter::ExifIfdBlock(const ExifSpec& recipe) const {
    std::vector<uint8_t> out = TiffHeader();
    AppendIfd(out, ExifIfdEntries(recipe));
    return out;
}

std::vector<uint8_t> ExifWriter::TiffBlock(const ExifSpec& recipe) const {
    std::vector<Entry> ifd0 = Ifd0Entries(recipe);
    // With the pointer as its only entry, IFD0 takes 18 bytes and the Exif IFD starts at 26.
    // Patching the pointer leaves that size as it is.
    const uint32_t exifIfdOffset = kTiffHeaderSize + IfdSize(ifd0);
    if (recipe.exifIfd) {
        // Without this the offset would land behind the four placeholder zeros, and AppendIfd
        // would write the zeros.
        ifd0.back().bytes.clear();
        Put32(ifd0.back().bytes, exifIfdOffset);
    }

    std::vector<uint8_t> out = TiffHeader();
    const size_t ifd0Next = AppendIfd(out, ifd0);
    if (recipe.exifIfd) AppendIfd(out, ExifIfdEntries(recipe));
    // IFD1 hangs on IFD0's next field, not on the Exif IFD's. Placed any earlier, it would push
    // the Exif IFD away from the offset already written.
    if (!recipe.thumbnail.empty()) AppendThumbnail(out, ifd0Next, recipe.thumbnail);
    return out;
}

}  // namespace kalvo::mkcard
