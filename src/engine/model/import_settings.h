#pragma once

#include <cstdint>
#include <string>

#include "platform/string_list.h"

namespace kalvo {

// What happens to a file whose new name is taken already.
enum class CollisionRule {
    AddSerial,  // the file gets the next free serial number
    NoCopy,     // the file is skipped
    Overwrite,  // the file replaces the one under its name
};

// Every setting of a run, one field per key of Kalvo.ini (the three collision keys make one rule).
// The settings store turns the file's texts into these types and back; nothing else reads the file's
// shape. Values loaded from the file are taken as they are; nothing here enforces the ranges the
// controls produce. `indir`, `outdir` and `thumbdir` are computed by the settings store when absent.
struct ImportSettings {
    bool b_auto_detect = true;
    bool b_manual_detect = false;
    StringList indir;  // input folders, each ending in the separator; an empty item selects nothing
    StringList m_extensions = {"JPG", "JPEG", "AVI", "MOV"};  // as stored; a run normalises them
    bool m_CHECK_OTHERTHANDCIM = false;
    std::string outdir;
    std::string naming = "%y%m%d_%H%M%S";
    std::string thumbdir;
    std::string thumbnaming = "%y%m%d_%H%M%S";
    int32_t m_ex_upper = 2;  // written extensions: 0 upper, 1 lower, other values unchanged
    CollisionRule collision_rule = CollisionRule::NoCopy;
    bool m_ALWAYSSN = false;
    std::string m_serialChar = "_";
    int32_t m_serialColumn = 2;  // digits of a serial number, taken as 1..9
    bool m_SMARTREPLACE = false;
    bool b_deleteok = false;
    bool b_orientation = false;
    int32_t m_jpeg_q = 90;
    bool b_thumb = false;
    int32_t thumbwidth = 128;
    int32_t thumbheight = 128;
    int32_t thumb_method = 0;  // 0 fixed width, 1 fixed height, 2 box with margins, other: picture's size
    int32_t thumbpad = 0;      // margin colour 0x00BBGGRR
    int32_t m_thumb_jpeg_q = 90;
    bool b_confirm = false;
    bool b_eject = true;
    bool b_autoquit = false;
    bool m_CHECK_LUMRA_SUPPORT = false;
    std::string m_EDIT_LUMRA_DIR;  // the settings store puts in the platform's default
    bool m_bilinear = true;  // smooth resampling of the strip's pictures
    bool m_glPicture = true;
    int32_t m_picbar_time = 45;
    int32_t m_gl_time = 47;
    int32_t m_detect_time = 1500;
    bool b_auto_start = false;
    // Shooting time, maker and model of RAW, HEIF and movie files from their own metadata, and one
    // name for the files of a picture's folder and stem; off, those files are named by their file time.
    bool b_media_info = false;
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
