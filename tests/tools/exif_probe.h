#pragma once

#include <libexif/exif-data.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kalvo::test {

// One tag as libexif loaded it, without libexif's repairs, so malformed entries show as written.
struct ProbedTag {
    ExifFormat format;
    unsigned long components;
    std::string text;  // the value bytes up to the first zero
};

// The EXIF block of a JPEG as libexif sees it.
class ExifProbe {
public:
    explicit ExifProbe(const std::vector<uint8_t>& jpeg);

    bool Found() const { return m_data != nullptr && m_found; }
    ExifByteOrder Order() const { return exif_data_get_byte_order(m_data.get()); }
    std::optional<ProbedTag> Tag(ExifIfd ifd, ExifTag tag) const;
    // The 16-bit value of a SHORT tag in the block's byte order; -1 when absent.
    int Short(ExifIfd ifd, ExifTag tag) const;

private:
    struct Unref {
        void operator()(ExifData* data) const { exif_data_unref(data); }
    };
    std::unique_ptr<ExifData, Unref> m_data;
    bool m_found = false;
};

}  // namespace kalvo::test
