#include "app/settings_store.h"

#include <cstdint>
#include <optional>

#include "app/profile_file.h"
#include "platform/process_folder.h"
#include "platform/system_info.h"
#include "platform/text_file.h"

namespace kalvo {

namespace {

constexpr const char* kMainSection = "ProgramData";
constexpr const char* kWindowSection = "ProgramData2";
constexpr const char* kWindowSizeKey = "bMiniSize";

// m_last_exec travels through the file as the signed decimal text of its low 32 bits and comes back
// as an unsigned 32-bit value, so start times up to 2106 survive the trip.
int32_t LowBits(int64_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(time & 0xFFFFFFFF));
}
int64_t FromLowBits(int32_t stored) {
    return static_cast<int64_t>(static_cast<uint32_t>(stored));
}

// The 41 keys of "ProgramData" in save order; one list serves loading and saving.
template <class Settings, class Counters, class Visitor>
void VisitMainKeys(Settings& s, Counters& c, Visitor&& visit) {
    visit.Text("indir", s.indir);
    visit.Text("outdir", s.outdir);
    visit.Text("thumbdir", s.thumbdir);
    visit.Text("naming", s.naming);
    visit.Text("thumbnaming", s.thumbnaming);
    visit.Number("thumbwidth", s.thumbwidth);
    visit.Number("thumbheight", s.thumbheight);
    visit.Number("thumbpad", s.thumbpad);
    visit.Number("thumb_method", s.thumb_method);
    visit.Number("b_thumb", s.b_thumb);
    visit.Number("b_deleteok", s.b_deleteok);
    visit.Number("b_orientation", s.b_orientation);
    visit.Number("b_eject", s.b_eject);
    visit.Number("b_autoquit", s.b_autoquit);
    visit.Number("b_auto_detect", s.b_auto_detect);
    visit.Number("b_manual_detect", s.b_manual_detect);
    visit.Number("b_add_serial", s.b_add_serial);
    visit.Number("b_nocopy", s.b_nocopy);
    visit.Number("b_overwrite", s.b_overwrite);
    visit.Number("b_confirm", s.b_confirm);
    visit.Number("m_detect_time", s.m_detect_time);
    visit.Number("m_gl_time", s.m_gl_time);
    visit.Number("m_picbar_time", s.m_picbar_time);
    visit.Number("m_thumb_jpeg_q", s.m_thumb_jpeg_q);
    visit.Number("m_jpeg_q", s.m_jpeg_q);
    visit.Number("m_bilinear", s.m_bilinear);
    visit.Text("m_serialChar", s.m_serialChar);
    visit.Number("m_serialColumn", s.m_serialColumn);
    visit.Number("m_glPicture", s.m_glPicture);
    visit.Text("m_extensions", s.m_extensions);
    visit.Number("m_ex_upper", s.m_ex_upper);
    visit.Number("m_SMARTREPLACE", s.m_SMARTREPLACE);
    visit.Number("m_CHECK_LUMRA_SUPPORT", s.m_CHECK_LUMRA_SUPPORT);
    visit.Text("m_EDIT_LUMRA_DIR", s.m_EDIT_LUMRA_DIR);
    visit.Number("m_ALWAYSSN", s.m_ALWAYSSN);
    visit.Number("m_CHECK_OTHERTHANDCIM", s.m_CHECK_OTHERTHANDCIM);
    visit.Number("m_counter_byday", c.m_counter_byday);
    visit.Number("m_counter_odd", c.m_counter_odd);
    visit.Number("m_counter_exec", c.m_counter_exec);
    visit.Time("m_last_exec", c.m_last_exec);
    visit.Number("b_auto_start", s.b_auto_start);
}

class KeyReader {
public:
    explicit KeyReader(const ProfileFile& file) : m_file(file) {}
    void Text(const char* key, std::string& field) { field = m_file.GetString(kMainSection, key, field); }
    void Number(const char* key, int32_t& field) { field = m_file.GetInt(kMainSection, key, field); }
    void Time(const char* key, int64_t& field) {
        field = FromLowBits(m_file.GetInt(kMainSection, key, LowBits(field)));
    }

private:
    const ProfileFile& m_file;
};

class KeyWriter {
public:
    explicit KeyWriter(ProfileFile& file) : m_file(file) {}
    void Text(const char* key, const std::string& field) { m_file.SetString(kMainSection, key, field); }
    void Number(const char* key, int32_t field) { m_file.SetInt(kMainSection, key, field); }
    void Time(const char* key, int64_t field) { m_file.SetInt(kMainSection, key, LowBits(field)); }

private:
    ProfileFile& m_file;
};

// The profile as it is on disk, up to the size limit of text files; an empty one when it is missing
// or unreadable.
ProfileFile ReadProfile(const std::string& path) {
    std::string text;
    if (path.empty()) return ProfileFile();
    const ReadResult read = ReadFileText(path, text);
    if (read != ReadResult::Read && read != ReadResult::Cut) return ProfileFile();
    return ProfileFile(text);
}

// The profile to edit: an empty one only when there is no file yet. A file that exists but cannot be
// read whole is not edited, since rewriting it from what was read would lose every line the store
// does not own.
std::optional<ProfileFile> ReadProfileForEdit(const std::string& path) {
    std::string text;
    if (path.empty()) return std::nullopt;
    switch (ReadFileText(path, text)) {
        case ReadResult::Read:
            return ProfileFile(text);
        case ReadResult::Missing:
            return ProfileFile();
        case ReadResult::Cut:
        case ReadResult::Unreadable:
            return std::nullopt;
    }
    return std::nullopt;
}

bool WriteProfile(const std::string& path, const ProfileFile& file) {
    return ReplaceFileText(path, file.Text());
}

}  // namespace

DefaultFolders ComputeDefaultFolders(const std::string& currentFolder, const std::string& picturesFolder) {
    // The root's own separator would double the one the format adds, as the drive root's backslash
    // would on Windows.
    std::string base = currentFolder == "/" ? std::string() : currentFolder;
    DefaultFolders defaults;
    defaults.indir = currentFolder.empty() ? "/pic/in/" : base + "/in/";
    std::string pictures =
        picturesFolder.empty() ? (currentFolder.empty() ? "/pic" : base) + "/Pictures" : picturesFolder;
    defaults.outdir = pictures + "/%Y%m/";
    defaults.thumbdir = defaults.outdir + "thumb_out/%Y%m/";
    return defaults;
}

void SettingsStore::UseProgramFolderProfile(const std::string& fileName) {
    std::string folder = ProgramFolder();
    SetCurrentFolder(folder);
    m_profilePath = folder + fileName;
}

WindowSizeMode SettingsStore::ReadWindowSizeMode() const {
    int32_t mini = ReadProfile(m_profilePath).GetInt(kWindowSection, kWindowSizeKey, 0);
    return mini != 0 ? WindowSizeMode::Compact : WindowSizeMode::Normal;
}

bool SettingsStore::WriteWindowSizeMode(WindowSizeMode mode) const {
    std::optional<ProfileFile> file = ReadProfileForEdit(m_profilePath);
    if (!file) return false;
    file->SetInt(kWindowSection, kWindowSizeKey, mode == WindowSizeMode::Compact ? 1 : 0);
    return WriteProfile(m_profilePath, *file);
}

void SettingsStore::LoadSettings(ImportSettings& settings, RunCounters& counters) const {
    LoadSettings(settings, counters, ComputeDefaultFolders(CurrentFolder(), PicturesFolder()));
}

void SettingsStore::LoadSettings(ImportSettings& settings, RunCounters& counters,
                                 const DefaultFolders& defaults) const {
    // A missing key gives the key's own default, not whatever the record held before.
    settings = ImportSettings{};
    counters = RunCounters{};
    settings.indir = defaults.indir;
    settings.outdir = defaults.outdir;
    settings.thumbdir = defaults.thumbdir;
    ProfileFile file = ReadProfile(m_profilePath);
    VisitMainKeys(settings, counters, KeyReader(file));
}

bool SettingsStore::SaveSettings(const ImportSettings& settings, const RunCounters& counters) const {
    std::optional<ProfileFile> file = ReadProfileForEdit(m_profilePath);
    if (!file) return false;
    VisitMainKeys(settings, counters, KeyWriter(*file));
    return WriteProfile(m_profilePath, *file);
}

bool SettingsStore::SaveRunCounters(const RunCounters& counters) const {
    std::optional<ProfileFile> file = ReadProfileForEdit(m_profilePath);
    if (!file) return false;
    KeyWriter writer(*file);
    writer.Number("m_counter_byday", counters.m_counter_byday);
    writer.Number("m_counter_odd", counters.m_counter_odd);
    writer.Number("m_counter_exec", counters.m_counter_exec);
    writer.Time("m_last_exec", counters.m_last_exec);
    return WriteProfile(m_profilePath, *file);
}

}  // namespace kalvo
