#include "engine/naming/media_info_reader.h"

#include "engine/naming/avi_reader.h"
#include "engine/naming/cr3_reader.h"
#include "engine/naming/heif_reader.h"
#include "engine/naming/iso_movie_reader.h"
#include "engine/naming/raf_reader.h"
#include "engine/naming/raw_tiff_reader.h"
#include "platform/folder_source.h"

namespace kalvo {

bool ReadMediaInfoFrom(ShootingInfo& info, MediaBytes& bytes, MediaFormat format) {
    info.reason = ExifReason::Ok;
    switch (format) {
        case MediaFormat::RawTiff: return ReadRawTiffInfo(info, bytes);
        case MediaFormat::Raf: return ReadRafInfo(info, bytes);
        case MediaFormat::Cr3: return ReadCr3Info(info, bytes);
        case MediaFormat::Heif: return ReadHeifInfo(info, bytes);
        case MediaFormat::IsoMovie: return ReadIsoMovieInfo(info, bytes);
        case MediaFormat::Avi: return ReadAviInfo(info, bytes);
        case MediaFormat::None: break;
    }
    return FailRead(info, ExifReason::NoMetadata);
}

bool ReadMediaInfo(ShootingInfo& info, const std::string& path, MediaFormat format) {
    return ReadMediaInfo(info, *FolderSource::Plain(), path, format);
}

bool ReadMediaInfo(ShootingInfo& info, Source& source, const std::string& path, MediaFormat format) {
    if (format == MediaFormat::None) return FailRead(info, ExifReason::NoMetadata);
    const std::unique_ptr<SourceFile> file = source.Open(path);
    if (!file) return FailRead(info, ExifReason::CannotRead);
    MediaBytes bytes(*file);
    return ReadMediaInfoFrom(info, bytes, format);
}

}  // namespace kalvo
