#pragma once

#include "mkcard/mkcard.h"

#include <cstdint>
#include <vector>

namespace kalvo::mkcard {

// Lays out an EXIF TIFF block (header, IFD0, Exif IFD and their out-of-line values) in one byte order.
// Value offsets are relative to the TIFF header, as EXIF readers expect.
class ExifWriter {
public:
    explicit ExifWriter(ByteOrder order) : m_order(order) {}

    // The TIFF block for `recipe` (what follows "Exif\0\0" in the APP1 segment).
    std::vector<uint8_t> TiffBlock(const ExifSpec& recipe) const;
    // A TIFF stream whose first IFD is the Exif IFD of `recipe` (as a CR3's CMT2 box holds it).
    std::vector<uint8_t> ExifIfdBlock(const ExifSpec& recipe) const;

private:
    struct Entry {
        uint16_t tag = 0;
        uint16_t type = 0;
        uint32_t count = 0;
        // The value's bytes in file order; up to 4 go into the value field, more to a value offset.
        std::vector<uint8_t> bytes;
        bool inlineValue = true;
    };

    Entry AsciiEntry(uint16_t tag, const AsciiTag& ascii) const;
    Entry ShortEntry(uint16_t tag, uint16_t value) const;
    Entry LongEntry(uint16_t tag, uint32_t value) const;
    std::vector<Entry> Ifd0Entries(const ExifSpec& recipe) const;
    std::vector<Entry> ExifIfdEntries(const ExifSpec& recipe) const;
    std::vector<uint8_t> TiffHeader() const;
    static uint32_t IfdSize(const std::vector<Entry>& entries);
    // Appends the IFD and its values; returns where its next-IFD field lies.
    size_t AppendIfd(std::vector<uint8_t>& out, const std::vector<Entry>& entries) const;
    void AppendThumbnail(std::vector<uint8_t>& out, size_t previousNext, const std::vector<uint8_t>& jpeg) const;
    void Set32(std::vector<uint8_t>& out, size_t at, uint32_t value) const;
    void Put16(std::vector<uint8_t>& out, uint16_t value) const;
    void Put32(std::vector<uint8_t>& out, uint32_t value) const;

    ByteOrder m_order;
};

}  // namespace kalvo::mkcard
