/*
 * Opens a file through its source, wraps it in MediaBytes and hands it to the reader that its
 * format selects. The result is a bool, with the reason for a failure left in the same `info` that
 * the readers fill. An AVCHD stream has a second way: when its own bytes give nothing, the
 * clip-info file in the neighbouring folder is opened through the same source.
 */
#include "engine/naming/media_info_reader.h"

#include "engine/naming/avchd_reader.h"
#include "engine/naming/avi_reader.h"
#include "engine/naming/cr3_reader.h"
#include "engine/naming/heif_reader.h"
#include "engine/naming/iso_movie_reader.h"
#include "engine/naming/raf_reader.h"
#include "engine/naming/raw_tiff_reader.h"
#include "platform/folder_source.h"
#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// …/BDMV/CLIPINF/NNNNN.CPI for the stream …/BDMV/STREAM/NNNNN.MTS; empty for a stream elsewhere.
std::string ClipInfoPathOf(const std::string& stream) {
    const size_t slash = stream.rfind(kPathSeparator);
    if (slash == std::string::npos) return {};
    const std::string folder = stream.substr(0, slash);
    // A relative "STREAM/00001.MTS" has no second separator, so the whole folder text is compared;
    // cutting it off leaves nothing in front and the result is "CLIPINF/00001.CPI".
    const size_t parent = folder.rfind(kPathSeparator);
    const std::string last = folder.substr(parent == std::string::npos ? 0 : parent + 1);
    if (WithLetterCase(last, LetterCase::Upper) != "STREAM") return {};
    const std::string name = stream.substr(slash + 1);
    return folder.substr(0, folder.size() - last.size()) + "CLIPINF" + kPathSeparator +
           name.substr(0, ExtensionAt(name)) + ".CPI";
}

// A stream whose first packets hold no MDPM block may still have its clip-info file say when it began.
bool ReadClipInfoOf(ShootingInfo& info, Source& source, const std::string& stream) {
    // Without a path or a file this returns before `info` is touched, so what the stream's reader
    // left there still stands.
    const std::string path = ClipInfoPathOf(stream);
    const std::unique_ptr<SourceFile> file = path.empty() ? nullptr : source.Open(path);
    if (!file) return false;
    MediaBytes bytes(*file);
    return ReadClipInfo(info, bytes);
}

}  // namespace

bool ReadMediaInfoFrom(ShootingInfo& info, MediaBytes& bytes, MediaFormat format) {
    // An `info` used before may hold an old reason, which must not outlive this read.
    info.reason = ExifReason::Ok;
    switch (format) {
        case MediaFormat::RawTiff: return ReadRawTiffInfo(info, bytes);
        case MediaFormat::Raf: return ReadRafInfo(info, bytes);
        case MediaFormat::Cr3: return ReadCr3Info(info, bytes);
        case MediaFormat::Heif: return ReadHeifInfo(info, bytes);
        case MediaFormat::IsoMovie: return ReadIsoMovieInfo(info, bytes);
        case MediaFormat::Avi: return ReadAviInfo(info, bytes);
        case MediaFormat::Avchd: return ReadAvchdStreamInfo(info, bytes);
        case MediaFormat::None: break;
    }
    return FailRead(info, ExifReason::NoMetadata);
}

bool ReadMediaInfo(ShootingInfo& info, const std::string& path, MediaFormat format) {
    return ReadMediaInfo(info, *FolderSource::Plain(), path, format);
}

bool ReadMediaInfo(ShootingInfo& info, Source& source, const std::string& path, MediaFormat format) {
    // Tested before the open, so a file that has no reader costs no file access.
    if (format == MediaFormat::None) return FailRead(info, ExifReason::NoMetadata);
    const std::unique_ptr<SourceFile> file = source.Open(path);
    if (!file) return FailRead(info, ExifReason::CannotRead);
    MediaBytes bytes(*file);
    if (ReadMediaInfoFrom(info, bytes, format)) return true;
    // Other formats end here with the reason their reader gave.
    return format == MediaFormat::Avchd && ReadClipInfoOf(info, source, path);
}

}  // namespace kalvo
