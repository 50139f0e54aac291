#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// Every setting of a run, one field per key of Kalvo.ini. A flag is off when 0 and on for any other
// value. Values loaded from the file are taken as they are; nothing here enforces the ranges the
// controls produce. `indir`, `outdir` and `thumbdir` are computed by the settings store when absent.
struct ImportSettings {
    int32_t b_auto_detect = 1;
    int32_t b_manual_detect = 0;
    std::string indir;
    std::string m_extensions = "JPG,JPEG,AVI,MOV";
    int32_t m_CHECK_OTHERTHANDCIM = 0;
    std::string outdir;
    std::string naming = "%y%m%d_%H%M%S";
    std::string thumbdir;
    std::string thumbnaming = "%y%m%d_%H%M%S";
    int32_t m_ex_upper = 2;  // written extensions: 0 upper, 1 lower, other values unchanged
    int32_t b_add_serial = 0;
    int32_t b_nocopy = 1;
    int32_t b_overwrite = 0;  // also the rule when neither of the other two collision flags is set
    int32_t m_ALWAYSSN = 0;
    std::string m_serialChar = "_";
    int32_t m_serialColumn = 2;  // digits of a serial number, taken as 1..9
    int32_t m_SMARTREPLACE = 0;
    int32_t b_deleteok = 0;
    int32_t b_orientation = 0;
    int32_t m_jpeg_q = 90;
    int32_t b_thumb = 0;
    int32_t thumbwidth = 128;
    int32_t thumbheight = 128;
    int32_t thumb_method = 0;  // 0 fixed width, 1 fixed height, 2 box with margins, other: picture's size
    int32_t thumbpad = 0;      // margin colour 0x00BBGGRR
    int32_t m_thumb_jpeg_q = 90;
    int32_t b_confirm = 0;
    int32_t b_eject = 1;
    int32_t b_autoquit = 0;
    int32_t m_CHECK_LUMRA_SUPPORT = 0;
    std::string m_EDIT_LUMRA_DIR = "C:\\Program Files\\Lumra";
    int32_t m_bilinear = 1;
    int32_t m_glPicture = 1;
    int32_t m_picbar_time = 45;
    int32_t m_gl_time = 47;
    int32_t m_detect_time = 1500;
    int32_t b_auto_start = 0;
};

// The run counters kept beside the settings: %c prints m_counter_byday.
struct RunCounters {
    int32_t m_counter_byday = 0;  // run number within the local day, set to 1 by the first start of a day
    int32_t m_counter_odd = 0;    // files copied over all runs
    int32_t m_counter_exec = 0;   // program starts
    // Time of the latest start, seconds since 1970 UTC. Kalvo.ini keeps only its low 32 bits, read
    // back as an unsigned value.
    int64_t m_last_exec = 0;
};

}  // namespace kalvo
