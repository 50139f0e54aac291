/*
 * Asks Linux and the environment for the user's folders, name and id, the processor count and the
 * clock, and converts between UTC seconds and local time. Nothing is cached, so a changed
 * environment variable shows at the next call. The data and state folders build on HomeFolder,
 * which strips trailing separators before a subfolder is appended. In the time functions -1 stands
 * for an invalid time and is passed on as such; LocalTimeOfWallClock gets its result by feeding
 * UTC parts to MakeLocalTime.
 */
#include "platform/system_info.h"

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace kalvo {

std::string ProgramFolder() {
    char buffer[4096];
    // readlink writes no terminating NUL, so the string below is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "./";
    std::string path(buffer, static_cast<size_t>(length));
    // Keeps the slash: "/usr/bin/x" gives "/usr/bin/".
    return path.substr(0, path.rfind('/') + 1);
}

namespace {

// Reads XDG_PICTURES_DIR="$HOME/..." from user-dirs.dirs; empty when absent.
std::string PicturesFromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string file = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // Matches only at the start of a line, so a line commented out with # is passed over; the
        // first match decides.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/a", "$HOME/Bilder" becomes "/home/a/Bilder".
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        return WithoutTrailingSeparators(value);
    }
    return {};
}

}  // namespace

std::string PicturesFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {};
    std::string fromUserDirs = PicturesFromUserDirs(home);
    if (!fromUserDirs.empty()) return fromUserDirs;
    return std::string(home) + "/Pictures";
}

std::string HomeFolder() { return WithoutTrailingSeparators(EnvironmentValue("HOME")); }

std::string UserName() {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no entry, hence the test of `found`. The name
    // points into `buffer`, so it must be copied into the returned string before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && *found->pw_name != '\0')
        return found->pw_name;
    return EnvironmentValue("USER");
}

std::string UserDataFolder() {
    const std::string data = EnvironmentValue("XDG_DATA_HOME");
    // A relative value is ignored like an unset one.
    if (!data.empty() && data.front() == '/') return data;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
}

std::string UserStateFolder() {
    const std::string state = EnvironmentValue("XDG_STATE_HOME");
    if (!state.empty() && state.front() == '/') return state;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/state";
}

std::string UserRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime != '/') return {};
    return WithoutTrailingSeparators(runtime);
}

unsigned long UserId() { return static_cast<unsigned long>(getuid()); }

std::string UserConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config == '/') return config;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {};
    return std::string(home) + "/.config";
}

// Stopping at one character keeps "/" whole and leaves an empty path empty; "/home/a//" becomes
// "/home/a".
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
    return path;
}

size_t ExtensionAt(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind(kPathSeparator);
    // A dot before the last slash belongs to a folder: "/a.b/c" has its dot at 2 and its slash at
    // 4, so the result is the size, 6.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path.size();
    return dot;
}

// Making an entry in a folder takes both write and search permission.
bool IsWritableFolder(const std::string& folder) { return !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0; }

bool IsLeadByte(unsigned char) { return false; }

bool SplitLocalTime(int64_t time, LocalTime& parts) {
    // Only -1 marks a time without parts; earlier times (a file dated 1926) are ordinary dates.
    if (time == -1) return false;
    time_t t = static_cast<time_t>(time);
    struct tm tm {};
    if (localtime_r(&t, &tm) == nullptr) return false;
    // Reached only after a successful conversion, so `parts` keeps its old values on failure. The
    // system counts years from 1900 and months from 0.
    parts = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
             tm.tm_min,         tm.tm_sec,     tm.tm_wday, tm.tm_yday};
    return true;
}

int64_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value has mktime work out itself whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    return t == static_cast<time_t>(-1) ? -1 : static_cast<int64_t>(t);
}

int64_t LocalTimeOfWallClock(int64_t wallClock) {
    const time_t t = static_cast<time_t>(wallClock);
    struct tm tm {};
    // gmtime_r only takes the reading apart, without a zone shift; MakeLocalTime then reads the
    // parts as local. At one hour ahead of UTC, 3600 splits into 01:00 and comes back as 0.
    if (gmtime_r(&t, &tm) == nullptr) return -1;
    return MakeLocalTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int64_t LocalWallClockOf(int64_t time) {
    if (time == -1) return -1;
    const time_t t = static_cast<time_t>(time);
    struct tm tm {};
    if (localtime_r(&t, &tm) == nullptr) return -1;
    // The offset is the one in force at `time`, daylight saving included: one hour ahead of UTC, 0
    // gives 3600.
    return time + tm.tm_gmtoff;
}

int64_t CurrentTime() { return static_cast<int64_t>(std::time(nullptr)); }

std::string EnvironmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

int ProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the cores this process may use, which can be fewer than those
    // online. The online count serves when the mask cannot be read.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace kalvo
