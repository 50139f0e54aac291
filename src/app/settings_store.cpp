#include "app/settings_store.h"

#include <cstdint>
#include <optional>

#include "app/comma_list.h"
#include "app/profile_file.h"
#include "platform/process_folder.h"
#include "platform/system_info.h"
#include "platform/text_file.h"

namespace kalvo {

namespace {

constexpr const char* kMainSection = "ProgramData";
constexpr const char* kWindowSection = "ProgramData2";
constexpr const char* kTimeShiftSection = "TimeShift";
constexpr const char* kWindowSizeKey = "bMiniSize";

// m_last_exec travels through the file as the signed decimal text of its low 32 bits and comes back
// as an unsigned 32-bit value, so start times up to 2106 survive the trip.
int32_t LowBits(int64_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(time & 0xFFFFFFFF));
}
int64_t FromLowBits(int32_t stored) {
    return static_cast<int64_t>(static_cast<uint32_t>(stored));
}

// The profile reader takes one pair of matching quotes off a value, so a list whose text begins and
// ends with the same quote (a lone quoted item, "\"/media/Trip, Paris/\"") is stored inside one more
// pair. Every other value is stored as it is, byte for byte as before lists could be quoted.
std::string StoredListText(const StringList& list) {
    std::string text = FormatCommaList(list);
    const bool quotedWhole =
        text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
    return quotedWhole ? '"' + text + '"' : text;
}

// The three collision keys hold one radio group. The first key that is set names the rule, as the
// copy did when it read them itself: the serial number before "do not copy", and overwriting when
// neither is set, whatever b_overwrite says. Written back, exactly one key is set.
struct CollisionKeys {
    int32_t addSerial;
    int32_t noCopy;
    int32_t overwrite;
};

CollisionKeys KeysOf(CollisionRule rule) {
    return {rule == CollisionRule::AddSerial ? 1 : 0, rule == CollisionRule::NoCopy ? 1 : 0,
            rule == CollisionRule::Overwrite ? 1 : 0};
}

CollisionRule RuleOf(const CollisionKeys& keys) {
    if (keys.addSerial != 0) return CollisionRule::AddSerial;
    if (keys.noCopy != 0) return CollisionRule::NoCopy;
    return CollisionRule::Overwrite;
}

// The 42 keys of "ProgramData" in save order; one list serves loading and saving.
template <class Settings, class Window, class Counters, class Visitor>
void VisitMainKeys(Settings& s, Window& w, Counters& c, Visitor&& visit) {
    visit.List("indir", s.indir);
    visit.Text("outdir", s.outdir);
    visit.Text("thumbdir", s.thumbdir);
    visit.Text("naming", s.naming);
    visit.Text("thumbnaming", s.thumbnaming);
    visit.Number("thumbwidth", s.thumbwidth);
    visit.Number("thumbheight", s.thumbheight);
    visit.Number("thumbpad", s.thumbpad);
    visit.Code("thumb_method", s.thumb_method);
    visit.Flag("b_thumb", s.b_thumb);
    visit.Flag("b_deleteok", s.b_deleteok);
    visit.Flag("b_orientation", s.b_orientation);
    visit.Flag("b_eject", s.b_eject);
    visit.Flag("b_autoquit", s.b_autoquit);
    visit.Flag("b_auto_detect", s.b_auto_detect);
    visit.Flag("b_manual_detect", s.b_manual_detect);
    visit.Collision("b_add_serial", "b_nocopy", "b_overwrite", s.collision_rule);
    visit.Flag("b_confirm", s.b_confirm);
    visit.Number("m_detect_time", w.m_detect_time);
    visit.Number("m_gl_time", w.m_gl_time);
    visit.Number("m_picbar_time", w.m_picbar_time);
    visit.Quality("m_thumb_jpeg_q", s.m_thumb_jpeg_q);
    visit.Quality("m_jpeg_q", s.m_jpeg_q);
    visit.FlagOnlyAtOne("m_bilinear", s.m_bilinear);
    visit.Text("m_serialChar", s.m_serialChar);
    visit.Number("m_serialColumn", s.m_serialColumn);
    visit.Flag("m_glPicture", s.m_glPicture);
    visit.List("m_extensions", s.m_extensions);
    visit.Code("m_ex_upper", s.m_ex_upper);
    visit.Flag("m_SMARTREPLACE", s.m_SMARTREPLACE);
    visit.Flag("m_CHECK_LUMRA_SUPPORT", s.m_CHECK_LUMRA_SUPPORT);
    visit.Text("m_EDIT_LUMRA_DIR", s.m_EDIT_LUMRA_DIR);
    visit.Flag("m_ALWAYSSN", s.m_ALWAYSSN);
    visit.Flag("m_CHECK_OTHERTHANDCIM", s.m_CHECK_OTHERTHANDCIM);
    visit.Number("m_counter_byday", c.m_counter_byday);
    visit.Number("m_counter_odd", c.m_counter_odd);
    visit.Number("m_counter_exec", c.m_counter_exec);
    visit.Time("m_last_exec", c.m_last_exec);
    visit.Flag("b_auto_start", w.b_auto_start);
    visit.Flag("b_media_info", s.b_media_info);
    visit.Flag("b_verify", s.b_verify);
    visit.Text("m_backup_dir", s.m_backup_dir);
    visit.Flag("b_skip_imported", s.b_skip_imported);
    visit.Text("m_time_shift", s.m_time_shift);
    visit.Text("m_time_zone", s.m_time_zone);
    visit.Flag("b_companions", s.b_companions);
}

class KeyReader {
public:
    explicit KeyReader(const ProfileFile& file) : m_file(file) {}
    void Text(const char* key, std::string& field) { field = m_file.GetString(kMainSection, key, field); }
    void Number(const char* key, int32_t& field) { field = m_file.GetInt(kMainSection, key, field); }
    // The numbers of the typed settings: whatever number the file holds is the value, and goes back
    // to the file as it came.
    template <class Enum>
    void Code(const char* key, Enum& field) {
        field = static_cast<Enum>(m_file.GetInt(kMainSection, key, static_cast<int32_t>(field)));
    }
    void Quality(const char* key, JpegQuality& field) {
        field = JpegQuality(m_file.GetInt(kMainSection, key, field.Stored()));
    }
    // A flag is on for any value but 0.
    void Flag(const char* key, bool& field) { field = m_file.GetInt(kMainSection, key, field ? 1 : 0) != 0; }
    // Only the value 1 switches this one on.
    void FlagOnlyAtOne(const char* key, bool& field) {
        field = m_file.GetInt(kMainSection, key, field ? 1 : 0) == 1;
    }
    void List(const char* key, StringList& field) {
        if (std::optional<std::string> text = m_file.Find(kMainSection, key)) field = ParseCommaList(*text);
    }
    void Collision(const char* addSerial, const char* noCopy, const char* overwrite, CollisionRule& rule) {
        const CollisionKeys defaults = KeysOf(rule);
        rule = RuleOf({m_file.GetInt(kMainSection, addSerial, defaults.addSerial),
                       m_file.GetInt(kMainSection, noCopy, defaults.noCopy),
                       m_file.GetInt(kMainSection, overwrite, defaults.overwrite)});
    }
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
    template <class Enum>
    void Code(const char* key, Enum field) {
        Number(key, static_cast<int32_t>(field));
    }
    void Quality(const char* key, JpegQuality field) { Number(key, field.Stored()); }
    void Flag(const char* key, bool field) { m_file.SetInt(kMainSection, key, field ? 1 : 0); }
    void FlagOnlyAtOne(const char* key, bool field) { Flag(key, field); }
    void List(const char* key, const StringList& field) {
        m_file.SetString(kMainSection, key, StoredListText(field));
    }
    void Collision(const char* addSerial, const char* noCopy, const char* overwrite, CollisionRule rule) {
        const CollisionKeys keys = KeysOf(rule);
        m_file.SetInt(kMainSection, addSerial, keys.addSerial);
        m_file.SetInt(kMainSection, noCopy, keys.noCopy);
        m_file.SetInt(kMainSection, overwrite, keys.overwrite);
    }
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

DefaultFolders ComputeDefaultFolders(const UserFolders& folders) {
    // The root's own separator would double the one the format adds.
    const std::string& current = folders.currentFolder;
    const std::string base = current == "/" ? std::string() : current;
    DefaultFolders defaults;
    defaults.indir = folders.userName.empty() ? "/media/" : "/media/" + folders.userName + "/";
    const std::string pictures = folders.picturesFolder.empty()
                                     ? (current.empty() ? "/pic" : base) + "/Pictures"
                                     : folders.picturesFolder;
    defaults.outdir = pictures + "/%Y%m/";
    defaults.thumbdir = defaults.outdir + "thumb_out/%Y%m/";
    if (!folders.dataFolder.empty()) defaults.viewer = folders.dataFolder + "/lumra";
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

void SettingsStore::LoadSettings(ImportSettings& settings, WindowSettings& window,
                                 RunCounters& counters) const {
    const UserFolders folders{CurrentFolder(), PicturesFolder(), UserName(), UserDataFolder()};
    LoadSettings(settings, window, counters, ComputeDefaultFolders(folders));
}

void SettingsStore::LoadSettings(ImportSettings& settings, WindowSettings& window, RunCounters& counters,
                                 const DefaultFolders& defaults) const {
    // A missing key gives the key's own default, not whatever the record held before.
    settings = ImportSettings{};
    window = WindowSettings{};
    counters = RunCounters{};
    settings.indir = StringList{defaults.indir};
    settings.outdir = defaults.outdir;
    settings.thumbdir = defaults.thumbdir;
    settings.m_EDIT_LUMRA_DIR = defaults.viewer;
    ProfileFile file = ReadProfile(m_profilePath);
    VisitMainKeys(settings, window, counters, KeyReader(file));
    settings.m_camera_time_shifts = file.Entries(kTimeShiftSection);
}

bool SettingsStore::WriteCameraTimeShift(const std::string& camera, const std::string& shift) const {
    std::optional<ProfileFile> file = ReadProfileForEdit(m_profilePath);
    if (!file) return false;
    file->SetString(kTimeShiftSection, camera, shift);
    return WriteProfile(m_profilePath, *file);
}

bool SettingsStore::SaveSettings(const ImportSettings& settings, const WindowSettings& window,
                                 const RunCounters& counters) const {
    std::optional<ProfileFile> file = ReadProfileForEdit(m_profilePath);
    if (!file) return false;
    VisitMainKeys(settings, window, counters, KeyWriter(*file));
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
