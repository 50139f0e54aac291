#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// Folder of the running executable, ending in the path separator.
std::string ProgramFolder();

// The user's pictures folder without a trailing separator: XDG_PICTURES_DIR from
// ~/.config/user-dirs.dirs, else $HOME/Pictures; empty when there is no home folder.
std::string PicturesFolder();

// The user's home folder without a trailing separator: $HOME; empty when it is not set.
std::string HomeFolder();

// The login name of the user running the process (from the user database, else $USER); empty when
// neither knows it.
std::string UserName();

// The user's folder for programs' data, without a trailing separator: $XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share; empty when there is no home folder.
std::string UserDataFolder();

// The user's folder for programs' state that outlives a run (histories, ledgers), without a trailing
// separator: $XDG_STATE_HOME when it is an absolute path, else $HOME/.local/state; empty when there is
// no home folder.
std::string UserStateFolder();

// The user's folder for program settings, without a trailing separator: $XDG_CONFIG_HOME, else
// $HOME/.config; empty when there is no home folder.
std::string UserConfigFolder();

// The user's folder for sockets and other runtime files of this login, without a trailing separator:
// $XDG_RUNTIME_DIR when it is an absolute path, else empty.
std::string UserRuntimeFolder();

// The numeric id of the user running the process.
unsigned long UserId();

// True when the process may create files in `folder`.
bool IsWritableFolder(const std::string& folder);

// The platform's path separator.
constexpr char kPathSeparator = '/';

// `path` without the separators at its end; the root folder stays as it is.
std::string WithoutTrailingSeparators(std::string path);

// Where the dot before the extension of `path`'s last name is, or `path`'s size when that name has
// no extension.
size_t ExtensionAt(const std::string& path);

// True when `c` starts a double-byte character of the system code page. The system code page here
// is UTF-8, in which no trail byte can equal a separator, so nothing needs skipping.
bool IsLeadByte(unsigned char c);

// The parts of a calendar time in the local time zone.
struct LocalTime {
    int year = 0;     // e.g. 2026
    int month = 0;    // 1..12
    int day = 0;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int yearDay = 0;  // 0..365
};

// Splits `time` (seconds since 1970 UTC, before 1970 too) in the local time zone; false for -1, the
// invalid time, or a time the system cannot convert.
bool SplitLocalTime(int64_t time, LocalTime& parts);

// The calendar time of local date and time parts (the inverse of SplitLocalTime); -1 when invalid.
int64_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second);

// A wall-clock reading is given as seconds since 1970 as if the reading were UTC. The calendar time
// whose local parts read `wallClock` (a reading in the hour skipped for daylight saving lands an hour
// on, as MakeLocalTime has it); -1 when invalid.
int64_t LocalTimeOfWallClock(int64_t wallClock);
// The local wall-clock reading of `time`; -1 for -1 or a time the system cannot convert.
int64_t LocalWallClockOf(int64_t time);

// Seconds since 1970 UTC, now.
int64_t CurrentTime();

// The value of the environment variable `name`; empty when it is not set.
std::string EnvironmentValue(const std::string& name);

// The processor cores this process may run on; at least 1.
int ProcessorCount();

}  // namespace kalvo
