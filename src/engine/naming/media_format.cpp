/*
 * Maps a file name to the reader for its metadata by looking its extension up in a fixed table,
 * and tells which of those formats hold a picture. Neither function keeps state or opens the file,
 * so a new format needs rows in the table and a case in the switch.
 */
#include "engine/naming/media_format.h"

#include <strings.h>

namespace kalvo {

MediaFormat MediaFormatOf(const std::string& name) {
    static const struct {
        const char* extension;
        MediaFormat format;
    } kTable[] = {
        {".CR2", MediaFormat::RawTiff}, {".NEF", MediaFormat::RawTiff}, {".NRW", MediaFormat::RawTiff},
        {".ARW", MediaFormat::RawTiff}, {".SR2", MediaFormat::RawTiff}, {".DNG", MediaFormat::RawTiff},
        {".ORF", MediaFormat::RawTiff}, {".RW2", MediaFormat::RawTiff}, {".PEF", MediaFormat::RawTiff},
        {".RAF", MediaFormat::Raf},     {".CR3", MediaFormat::Cr3},     {".HEIC", MediaFormat::Heif},
        {".HEIF", MediaFormat::Heif},   {".HIF", MediaFormat::Heif},    {".AVIF", MediaFormat::Heif},
        {".MP4", MediaFormat::IsoMovie}, {".MOV", MediaFormat::IsoMovie}, {".M4V", MediaFormat::IsoMovie},
        {".3GP", MediaFormat::IsoMovie}, {".AVI", MediaFormat::Avi},
        {".MTS", MediaFormat::Avchd},   {".M2TS", MediaFormat::Avchd},
    };
    // The extension keeps its dot, as the rows do: "IMG.1.cr2" is compared as ".cr2" and matches
    // RawTiff.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return MediaFormat::None;
    const char* extension = name.c_str() + dot;
    for (const auto& row : kTable) {
        if (strcasecmp(extension, row.extension) == 0) return row.format;
    }
    return MediaFormat::None;
}

bool IsPictureFormat(MediaFormat format) {
    switch (format) {
        case MediaFormat::RawTiff:
        case MediaFormat::Raf:
        case MediaFormat::Cr3:
        case MediaFormat::Heif: return true;
        case MediaFormat::None:
        case MediaFormat::IsoMovie:
        case MediaFormat::Avi:
        case MediaFormat::Avchd: return false;
    }
    // Reached only by a value that is none of the enum's names; the switch has no default, so a
    // compiler can warn of a forgotten one.
    return false;
}

}  // namespace kalvo
