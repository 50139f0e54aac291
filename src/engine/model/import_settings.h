#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/model/jpeg_quality.h"
#include "platform/string_list.h"

namespace kalvo {

// What happens to a file whose new name is taken already.
enum class CollisionRule {
    AddSerial,  // the file gets the next free serial number
    NoCopy,     // the file is skipped
    Overwrite,  // the file replaces the one under its name
};

// The case of written extensions (`m_ex_upper`). Any other number Kalvo.ini holds is kept as it is
// and leaves the case alone, as Unchanged does.
enum class ExtensionCase : int32_t {
    Upper = 0,
    Lower = 1,
    Unchanged = 2,
};

// The thumbnail size rule (`thumb_method`), in the order of the main window's list. Any other number
// Kalvo.ini holds is kept as it is and keeps the picture's size.
enum class ThumbMethod : int32_t {
    FixedWidth = 0,
    FixedHeight = 1,
    Box = 2,  // fixed width and height, the picture inside with margins
};

// Every setting of a run, one field per key of Kalvo.ini (the three collision keys make one rule);
// the few keys only the main window reads have a record of their own beside it. The settings store
// turns the file's texts into these types and back; nothing else reads the file's shape. Values
// loaded from the file are taken as they are; nothing here enforces the ranges the controls produce.
// `indir`, `outdir` and `thumbdir` are computed by the settings store when absent.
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
    ExtensionCase m_ex_upper = ExtensionCase::Unchanged;
    CollisionRule collision_rule = CollisionRule::NoCopy;
    bool m_ALWAYSSN = false;
    std::string m_serialChar = "_";
    int32_t m_serialColumn = 2;  // digits of a serial number, taken as 1..9
    bool m_SMARTREPLACE = false;
    bool b_deleteok = false;
    bool b_verify = false;  // every copy is read back from its disk, not only when sources are deleted
    bool b_orientation = false;
    JpegQuality m_jpeg_q;  // of pictures the program turns itself
    bool b_thumb = false;
    int32_t thumbwidth = 128;
    int32_t thumbheight = 128;
    ThumbMethod thumb_method = ThumbMethod::FixedWidth;
    int32_t thumbpad = 0;      // margin colour 0x00BBGGRR
    JpegQuality m_thumb_jpeg_q;
    bool b_confirm = false;
    bool b_eject = true;
    bool b_autoquit = false;
    bool m_CHECK_LUMRA_SUPPORT = false;
    std::string m_EDIT_LUMRA_DIR;  // the settings store puts in the platform's default
    bool m_bilinear = true;  // smooth resampling of the strip's pictures
    bool m_glPicture = true;
    // Shooting time, maker and model of RAW, HEIF and movie files from their own metadata, and one
    // name for the files of a picture's folder and stem; off, those files are named by their file time.
    bool b_media_info = false;
    // The folder pattern of a second copy of every copied file, with the output folder's %-codes;
    // empty: no second copy.
    std::string m_backup_dir;
    // Files the import ledger recorded as imported before are skipped.
    bool b_skip_imported = false;
    // Added to every shooting time before names are made: [+|-][D:]HH:MM:SS; empty: none.
    std::string m_time_shift;
    // Kalvo.ini's section [TimeShift]: a camera's "MAKER MODEL", as names show them, to its own shift,
    // which wins over m_time_shift.
    std::map<std::string, std::string> m_camera_time_shifts;
    // The zone names show times in: empty keeps the files' own rule, else a zone name or "camera".
    std::string m_time_zone;
    // Files beside a shot that belong to it (its sidecars, voice memos, proxies) travel with it.
    bool b_companions = false;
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
