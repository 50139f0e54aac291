/*
 * Parses the EXIF block of a JPEG once, in the constructor, and answers each tag lookup from that
 * parsed copy.
 */
#include "tools/exif_probe.h"

namespace kalvo::test {

ExifProbe::ExifProbe(const std::vector<uint8_t>& jpeg) : m_data(exif_data_new()) {
    if (!m_data) return;
    // The repairs would add missing tags and rewrite wrong types, hiding what the writer put there.
    exif_data_unset_option(m_data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(m_data.get(), jpeg.data(), static_cast<unsigned int>(jpeg.size()));
    // libexif hands out a data object even when the JPEG has no EXIF, so only an entry in some IFD
    // counts as found.
    for (ExifContent* content : m_data->ifd) m_found = m_found || content->count > 0;
}

std::optional<ProbedTag> ExifProbe::Tag(ExifIfd ifd, ExifTag tag) const {
    if (!Found()) return std::nullopt;
    const ExifEntry* entry = exif_content_get_entry(m_data->ifd[ifd], tag);
    if (entry == nullptr) return std::nullopt;
    const char* bytes = reinterpret_cast<const char*>(entry->data);
    // The entry's size bounds the text, since a malformed count can leave out the final zero.
    std::string text(bytes, bytes == nullptr ? 0 : entry->size);
    text = text.substr(0, text.find('\0'));
    return ProbedTag{entry->format, entry->components, text};
}

int ExifProbe::Short(ExifIfd ifd, ExifTag tag) const {
    if (!Found()) return -1;
    const ExifEntry* entry = exif_content_get_entry(m_data->ifd[ifd], tag);
    // A wrong format or a value under two bytes gives -1, like a missing tag.
    if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->size < 2) return -1;
    return exif_get_short(entry->data, Order());
}

}  // namespace kalvo::test
