#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

class TextSource;

// Which names the preview shows: those of the copies or those of their thumbnails.
enum class PreviewKind { Files, Thumbnails };

// What the preview is made of: the folder and name pattern texts as the edits hold them (they are
// cleaned here, as a run would clean them), the sample shooting time (the window's start), the import
// time and the run number of the day.
struct PreviewInput {
    std::string folderText;
    std::string patternText;
    int64_t shootingTime = -1;
    int64_t importTime = -1;
    int32_t counter = 1;
    // The clock settings, m_time_shift and m_time_zone: the sample is shown as a run would name it.
    std::string timeShift;
    std::string timeZone;
};

// The text the window shows while a folder or a name pattern is edited: texts 136 (or 135 for
// thumbnails), 137 with the sample shooting time, 138 with the expanded folder and 139 with the
// expanded file name of a sample JPEG from a sample card, its shooting time put right by the clock
// settings (unchanged while they do not read, which taking them refuses).
std::string NamingPreviewText(const TextSource& texts, PreviewKind kind, const PreviewInput& input);

}  // namespace kalvo
