/*
 * Looks up a name's text from its last dot on in a fixed table; a name without a dot, or with an
 * extension the table lacks, is Other.
 */
#include "engine/model/file_kind.h"

#include <strings.h>

namespace kalvo {

FileKind FileKindOf(const std::string& name) {
    static const struct {
        const char* extension;
        FileKind kind;
    } kTable[] = {
        {".MOV", FileKind::Mov}, {".AVI", FileKind::Avi},   {".MPG", FileKind::Mpg},  {".MP4", FileKind::Mp4},
        {".JPG", FileKind::Jpeg}, {".JPEG", FileKind::Jpeg}, {".TIF", FileKind::Tiff}, {".TIFF", FileKind::Tiff},
    };
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return FileKind::Other;
    // The dot stays in, since the table's rows begin with it: "clip.mov" gives ".mov".
    const char* extension = name.c_str() + dot;
    for (const auto& row : kTable) {
        if (strcasecmp(extension, row.extension) == 0) return row.kind;
    }
    return FileKind::Other;
}

}  // namespace kalvo
