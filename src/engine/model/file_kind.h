#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// The kind of a collected file by its extension. Only Jpeg gets shooting information from EXIF,
// a picture in the progress display, turning and a thumbnail; every other kind is only copied.
enum class FileKind : int32_t {
    Other = 0,
    Mov = 1,
    Avi = 2,
    Mpg = 3,
    Mp4 = 4,
    Jpeg = 5,
    Tiff = 6,
};

// The kind of a file by its name's extension, compared without regard to case.
FileKind FileKindOf(const std::string& name);

}  // namespace kalvo
