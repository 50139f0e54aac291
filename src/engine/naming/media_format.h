#pragma once

#include <string>

namespace kalvo {

// Which reader finds the shooting information of a file other than a JPEG, by its extension. The
// reader checks the file's own signature before it trusts anything, so a misnamed file only fails.
enum class MediaFormat {
    None,      // no reader: the file time names the file
    RawTiff,   // CR2, NEF, NRW, ARW, SR2, DNG, ORF, RW2, PEF
    Raf,       // RAF
    Cr3,       // CR3
    Heif,      // HEIC, HEIF, HIF, AVIF
    IsoMovie,  // MP4, MOV, M4V, 3GP
    Avi,       // AVI
    Avchd,     // MTS, M2TS: an AVCHD stream, or its clip-info file beside it
};

// The format of a file by its name's extension, compared without regard to case.
MediaFormat MediaFormatOf(const std::string& name);

// True for the formats that hold a picture (which a movie or sidecar of the same stem may pair with).
bool IsPictureFormat(MediaFormat format);

}  // namespace kalvo
