#pragma once

#include <string>

#include "app/window_settings.h"
#include "engine/model/import_settings.h"

namespace kalvo {

// The compact window mode kept in the second section of Kalvo.ini (key bMiniSize).
enum class WindowSizeMode { Normal, Compact };

// The folder settings whose defaults are worked out at every load.
struct DefaultFolders {
    std::string indir;     // where the desktop mounts the user's cards: "/media/<user>/"
    std::string outdir;    // "<pictures folder>/%Y%m/"
    std::string thumbdir;  // the outdir default followed by "thumb_out/%Y%m/"
    std::string viewer;    // the companion viewer's folder: "<user data folder>/lumra"
};

// What the defaults are made of; any part may be empty when it could not be obtained.
struct UserFolders {
    std::string currentFolder;
    std::string picturesFolder;
    std::string userName;
    std::string dataFolder;  // $XDG_DATA_HOME or its stand-in
};

// The defaults for `folders`. Without a user name the input default is "/media/"; without a pictures
// folder the outputs go below "Pictures" in the current folder (below "/pic" without one); without a
// data folder there is no viewer folder, and so no hand-off list.
DefaultFolders ComputeDefaultFolders(const UserFolders& folders);

// Kalvo.ini: the settings record, the window's settings and the run counters in section
// "ProgramData", the window size mode in "ProgramData2", the cameras' own clock shifts in "TimeShift". Every operation reads or rewrites the whole
// file; a missing file, section or key gives the default, and a failed write changes nothing on disk
// and is only reported by the result, which the callers may ignore as the status text does not
// depend on it.
class SettingsStore {
public:
    // A store without a profile reads defaults only and writes nothing until a profile is set.
    SettingsStore() = default;
    explicit SettingsStore(std::string profilePath) : m_profilePath(std::move(profilePath)) {}

    // Makes the program's folder the process's current folder and `fileName` in it the profile.
    void UseProgramFolderProfile(const std::string& fileName);

    WindowSizeMode ReadWindowSizeMode() const;
    // Writes only bMiniSize, changed or not.
    bool WriteWindowSizeMode(WindowSizeMode mode) const;

    // Replaces `settings`, `window` and `counters` with the 42 keys of "ProgramData". A missing key
    // gives its default: the record's own, and for the four folders those computed from the user's
    // folders. Values are taken as they are, unchecked. The front end then shows them and hands
    // m_glPicture to its scene.
    void LoadSettings(ImportSettings& settings, WindowSettings& window, RunCounters& counters) const;
    void LoadSettings(ImportSettings& settings, WindowSettings& window, RunCounters& counters,
                      const DefaultFolders& defaults) const;

    // Writes all 42 keys of "ProgramData" in their fixed order. The caller takes the control values
    // into `settings` and `window` first.
    bool SaveSettings(const ImportSettings& settings, const WindowSettings& window,
                      const RunCounters& counters) const;

    // Writes one camera's own clock shift into the section "TimeShift" ("MAKER MODEL=SHIFT"), which
    // LoadSettings reads into m_camera_time_shifts. The other settings never rewrite that section.
    bool WriteCameraTimeShift(const std::string& camera, const std::string& shift) const;

    // Writes the four run counters only.
    bool SaveRunCounters(const RunCounters& counters) const;

private:
    std::string m_profilePath;
};

}  // namespace kalvo
