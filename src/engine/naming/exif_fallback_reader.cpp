#include "engine/naming/exif_fallback_reader.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

#include <memory>
#include <vector>

#include "engine/naming/camera_name.h"
#include "engine/naming/exif_date_time.h"
#include "platform/source.h"

namespace kalvo {

namespace {

struct LoaderRelease {
    void operator()(ExifLoader* loader) const { exif_loader_unref(loader); }
};
struct DataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using LoaderPtr = std::unique_ptr<ExifLoader, LoaderRelease>;
using DataPtr = std::unique_ptr<ExifData, DataRelease>;

constexpr size_t kChunk = 64 * 1024;
// EXIF writes a date as "2024:05:01 12:30:00", which is 19 characters; whatever follows them in
// the entry is not passed to the parser.
constexpr size_t kDecoderDateLength = 19;

// Feeds the file to the loader until it has the EXIF block or knows there is none.
bool FeedFile(ExifLoader* loader, Source& source, const std::string& path) {
    const std::unique_ptr<SourceFile> file = source.Open(path);
    if (!file) return false;
    std::vector<uint8_t> chunk(kChunk);
    for (;;) {
        const size_t got = file->Read(chunk.data(), chunk.size());
        if (got == 0) return true;
        if (exif_loader_write(loader, chunk.data(), static_cast<unsigned int>(got)) == 0) return true;
        if (got < chunk.size()) return true;
    }
}

// The decoder's EXIF data, loaded without the options that would add or fix entries: the values must
// be what the camera wrote.
DataPtr DecodeExif(Source& source, const std::string& path) {
    LoaderPtr loader(exif_loader_new());
    if (!loader || !FeedFile(loader.get(), source, path)) return nullptr;
    const unsigned char* bytes = nullptr;
    unsigned int size = 0;
    exif_loader_get_buf(loader.get(), &bytes, &size);
    if (bytes == nullptr || size == 0) return nullptr;
    DataPtr data(exif_data_new());
    if (!data) return nullptr;
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), bytes, size);
    return data;
}

// An ASCII entry's text up to its first zero byte, at most `limit` bytes; empty when absent.
std::string EntryText(const ExifData* data, ExifIfd ifd, ExifTag tag, size_t limit = std::string::npos) {
    const ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (entry == nullptr || entry->data == nullptr || entry->format != EXIF_FORMAT_ASCII) return {};
    const char* first = reinterpret_cast<const char*>(entry->data);
    size_t length = 0;
    while (length < entry->size && length < limit && first[length] != '\0') ++length;
    return std::string(first, length);
}

int32_t Orientation(const ExifData* data) {
    const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes, hence the size test; 0 stands for no usable orientation.
    if (entry == nullptr || entry->data == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->size < 2)
        return 0;
    return exif_get_short(entry->data, exif_data_get_byte_order(const_cast<ExifData*>(data)));
}

}  // namespace

bool ReadExifWithDecoder(ShootingInfo& info, Source& source, const std::string& path) {
    DataPtr data = DecodeExif(source, path);
    if (!data) return false;

    // Which way up the picture lies does not depend on its date: it is reported even when the date
    // fails the read. A block without the tag leaves what the own reader may have found.
    if (const int32_t orientation = Orientation(data.get()); orientation != 0) info.orientation = orientation;
    info.shootingTime = ParseExifDateTime(
        EntryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, kDecoderDateLength));
    if (info.shootingTime == -1) {
        info.reason = ExifReason::BadDate;
        return false;
    }
    info.utcOffset = ParseExifOffset(EntryText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL));
    info.maker = MakerFromExifText(EntryText(data.get(), EXIF_IFD_0, EXIF_TAG_MAKE));
    info.model = ModelFromExifText(EntryText(data.get(), EXIF_IFD_0, EXIF_TAG_MODEL));
    info.reason = ExifReason::Ok;
    return true;
}

}  // namespace kalvo
