#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// What the options dialog's controls hold, apart from the settings record: the dialog edits these
// and the settings change only when they are copied back after OK. Slider fields are track bar
// positions (0..100), not milliseconds.
struct OptionsValues {
    int detectPosition = 0;         // slider 1052, m_detect_time
    int picbarPosition = 0;         // slider 1056, m_picbar_time
    int glPosition = 0;             // slider 1057, m_gl_time
    int jpegQuality = 0;            // slider 1059, m_jpeg_q
    int thumbnailQuality = 0;       // slider 1060, m_thumb_jpeg_q
    bool bilinear = false;          // 1058
    bool flyingThumbnails = false;  // 1074, m_glPicture
    std::string extensions;         // 1068, m_extensions as its text (FormatCommaList)
    bool otherThanDcim = false;     // 1096
    std::string serialSeparator;    // 1072, m_serialChar
    int32_t serialDigits = 1;       // 1071, m_serialColumn
    bool alwaysSerial = false;      // 1089, m_ALWAYSSN
    bool mediaInfo = false;         // 1098, b_media_info (the language modules' layouts only)
    bool skipImported = false;      // 1099, b_skip_imported (the same)
    std::string backupFolder;       // 1100, m_backup_dir, chosen with 1101 (the same)
    // The index of the checked radio button of 1079..1081, -1 when none is (a value outside 0..2
    // loaded from the settings file checks none).
    int32_t extensionCase = -1;
    bool smartReplace = false;   // 1083
    bool viewerSupport = false;  // 1085, m_CHECK_LUMRA_SUPPORT
    std::string viewerFolder;    // 1086, m_EDIT_LUMRA_DIR
    std::string timeShift;       // 1110, m_time_shift (the language modules' layouts only)
    std::string timeZone;        // 1111, m_time_zone (the same)
};

}  // namespace kalvo
