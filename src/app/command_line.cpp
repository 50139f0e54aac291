/*
 * Turns the words of a command line into changes to ImportSettings and a CommandLineResult.
 * ApplyCommandLine looks each word up in kOptions, has ReadValue check the word after it by the
 * option's kind, then runs the option's setter through an OptionTarget. Words outside the table
 * are tried as a file URI, then as an input folder, and are refused otherwise. Once all words are
 * applied, the clock settings are checked together. Each refusal is built by Refused, which
 * carries the error code, its words and a ready message.
 */
#include "app/command_line.h"

#include <string_view>

#include "app/builtin_strings.h"
#include "app/comma_list.h"
#include "app/decimal_number.h"
#include "app/file_uri.h"
#include "app/string_table.h"
#include "engine/naming/clock_rules.h"
#include "engine/pictures/picture_pool.h"
#include "platform/camera_path.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// Settles both how ReadValue judges the next word and whether ApplyCommandLine steps over it:
// every kind but None uses up a word.
enum class ValueKind {
    OnOff,   // the next word, "on" or "off" in any case
    Text,    // the next word as typed, not empty
    Number,  // the next word read as a decimal number, not empty
    Camera,  // the next word as typed, a camera's "MODEL@PORT"
    None,    // no value
};

// The value handed to an option's setter.
struct OptionValue {
    // Refers to a local of the loop in ApplyCommandLine, so a setter must copy what it wants to
    // keep.
    const std::string& text;
    // Stays 0 for the kinds Text, Camera and None.
    int32_t number;  // 1 for "on", 0 for "off", or the number read
    bool on() const { return number != 0; }
};

// What a setter may write to. The settings and the result are changed in place, while autoexec is
// gathered here and copied to the result after the last word.
struct OptionTarget {
    ImportSettings& settings;
    bool autoexec;
    CommandLineResult& result;
};

struct Option {
    // Must be in lower case, since it is compared with the lowered word; a capital letter here
    // would never match.
    std::string_view name;
    ValueKind kind;
    void (*set)(OptionTarget&, const OptionValue&);
};

// In the order they are tested; the first match wins.
const Option kOptions[] = {
    {"-confirm", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_confirm = v.on(); }},
    {"-autoquit", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_autoquit = v.on(); }},
    {"-autodetect", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) {
         // The two flags are written together so that they stay opposites.
         t.settings.b_auto_detect = v.on();
         t.settings.b_manual_detect = !v.on();
     }},
    {"-deleteorg", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_deleteok = v.on(); }},
    {"-verify", ValueKind::OnOff, [](OptionTarget& t, const OptionValue& v) { t.settings.b_verify = v.on(); }},
    {"-skipimported", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_skip_imported = v.on(); }},
    {"-companions", ValueKind::OnOff, [](OptionTarget& t, const OptionValue& v) { t.settings.b_companions = v.on(); }},
    {"-makethumbnails", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_thumb = v.on(); }},
    {"-rotatebyexif", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_orientation = v.on(); }},
    {"-smartcopy", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_SMARTREPLACE = v.on(); }},
    {"-addsn", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_ALWAYSSN = v.on(); }},
    {"-mediainfo", ValueKind::OnOff,
     [](OptionTarget& t, const OptionValue& v) { t.settings.b_media_info = v.on(); }},
    // A list in the text form of Kalvo.ini: a folder whose name holds a "," is given in double quotes.
    {"-indir", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.indir = ParseCommaList(v.text); }},
    // A camera named by its driver and port, "MODEL@PORT": the whole camera is the only input folder.
    {"-camera", ValueKind::Camera,
     [](OptionTarget& t, const OptionValue& v) {
         // Dereferencing relies on ReadValue having accepted the same text through FromText; a
         // camera option of another kind would lose that check.
         t.settings.indir = StringList{CameraPath{*CameraAddress::FromText(v.text), "/"}.Text()};
         // Detection goes off so that no found card joins the camera. Words apply in order, so a
         // later "-autodetect on" turns it on again.
         t.settings.b_auto_detect = false;
         t.settings.b_manual_detect = true;
     }},
    {"-outdir", ValueKind::Text, [](OptionTarget& t, const OptionValue& v) { t.settings.outdir = v.text; }},
    {"-outfile", ValueKind::Text, [](OptionTarget& t, const OptionValue& v) { t.settings.naming = v.text; }},
    {"-thumbnailoutdir", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.thumbdir = v.text; }},
    {"-thumbnailoutfile", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.thumbnaming = v.text; }},
    {"-backupdir", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_backup_dir = v.text; }},
    {"-accept", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_extensions = ParseCommaList(v.text); }},
    {"-thumbnailwidth", ValueKind::Number,
     [](OptionTarget& t, const OptionValue& v) { t.settings.thumbwidth = v.number; }},
    {"-ow_sndigits", ValueKind::Number,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_serialColumn = v.number; }},
    {"-ow_snchar", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_serialChar = v.text; }},
    {"-ow_addsn", ValueKind::None,
     [](OptionTarget& t, const OptionValue&) { t.settings.collision_rule = CollisionRule::AddSerial; }},
    {"-ow_nocopy", ValueKind::None,
     [](OptionTarget& t, const OptionValue&) { t.settings.collision_rule = CollisionRule::NoCopy; }},
    {"-autoexec", ValueKind::None, [](OptionTarget& t, const OptionValue&) { t.autoexec = true; }},
    {"-timeshift", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_time_shift = v.text; }},
    {"-timezone", ValueKind::Text,
     [](OptionTarget& t, const OptionValue& v) { t.settings.m_time_zone = v.text; }},
    {"-notify", ValueKind::OnOff, [](OptionTarget& t, const OptionValue& v) { t.result.notify = v.on(); }},
    {"--watch", ValueKind::None, [](OptionTarget& t, const OptionValue&) { t.result.watch = true; }},
};

bool StartsWith(const std::string& text, char c) {
    return !text.empty() && text.front() == c;
}

// The bare input-folder form. On Windows a drive path ("E:\Pics"); here an absolute path.
bool IsBareFolderWord(const std::string& word) {
    return StartsWith(word, '/');
}

// Answers a pointer into the static table, or null for a word that is no option.
const Option* FindOption(const std::string& lowerWord) {
    for (const Option& option : kOptions)
        if (option.name == lowerWord) return &option;
    return nullptr;
}

// Reads the value of `option`; false when it is not acceptable.
bool ReadValue(const Option& option, const std::string& value, const std::string& lowerValue,
               int32_t& number) {
    switch (option.kind) {
        case ValueKind::OnOff:
            // Any word but "on" gives 0 here, and the next line refuses those that are not "off"
            // either.
            number = lowerValue == "on" ? 1 : 0;
            return lowerValue == "on" || lowerValue == "off";
        case ValueKind::Text:
            // An option at the end of the line gets an empty value, so "-outdir" as the last word
            // is refused here.
            return !value.empty();
        case ValueKind::Number:
            number = ReadDecimalInt(value);
            return !value.empty();
        case ValueKind::Camera:
            return CameraAddress::FromText(value).has_value();
        case ValueKind::None:
            return true;
    }
    return false;
}

// Starts from a fresh result, so paths and flags gathered so far are dropped. The code, word and
// value stay beside the message so that a caller can word it again from its own texts.
CommandLineResult Refused(CommandLineError error, const std::string& word, const std::string& value) {
    CommandLineResult result;
    result.accepted = false;
    result.error = error;
    result.word = word;
    result.value = value;
    result.errorMessage = CommandLineErrorText(error, word, value);
    return result;
}

}  // namespace

// The three clock errors show the value alone, UnknownOption the word alone, the other refusals
// both; None gives an empty text.
std::string CommandLineErrorText(const TextSource& texts, CommandLineError error, const std::string& word,
                                 const std::string& value) {
    switch (error) {
        case CommandLineError::IllegalOption: return texts.Format(kIllegalOptionText, {word, value});
        case CommandLineError::UnknownOption: return texts.Format(kUnknownOptionText, {word});
        case CommandLineError::IllegalWorkers: return texts.Format(kIllegalEnvironmentText, {word, value});
        case CommandLineError::IllegalTimeShift: return texts.Format(kBadTimeShiftText, {value});
        case CommandLineError::IllegalCameraTimeShift: return texts.Format(kBadCameraTimeShiftText, {value});
        case CommandLineError::UnknownTimeZone: return texts.Format(kUnknownTimeZoneText, {value});
        case CommandLineError::None: return std::string();
    }
    return std::string();
}

std::string CommandLineErrorText(CommandLineError error, const std::string& word, const std::string& value) {
    return CommandLineErrorText(StringTable(), error, word, value);
}

// Settings are changed word by word, so a refusal leaves the options before it applied; of two
// words that set the same field, the later wins.
CommandLineResult ApplyCommandLine(const std::vector<std::string>& words, ImportSettings& settings) {
    CommandLineResult result;
    // Holds a reference to `result`, so setters such as the one of "--watch" write straight into
    // what is returned.
    OptionTarget target{settings, false, result};
    for (size_t i = 0; i < words.size(); ++i) {
        // Lowered for the table lookup only; paths and URIs are read from the word as typed.
        const std::string word = WithLetterCase(words[i], LetterCase::Lower);
        const std::string value = i + 1 < words.size() ? words[i + 1] : std::string();
        const std::string lowerValue = WithLetterCase(value, LetterCase::Lower);
        const Option* option = FindOption(word);
        if (option == nullptr) {
            // Tried only after the table and before the bare folder form; a URI is collected in
            // openPaths and leaves the input folders alone.
            if (std::optional<std::string> path = LocalPathOfFileUri(words[i])) {
                result.openPaths.push_back(std::move(*path));
                continue;
            }
        }
        if (option == nullptr && IsBareFolderWord(words[i])) {
            // Replaces the list instead of adding to it: the words "/a" "/b" leave only "/b",
            // while the single word "/a,/b" gives both.
            settings.indir = ParseCommaList(words[i]);
            continue;
        }
        if (option == nullptr) return Refused(CommandLineError::UnknownOption, word, std::string());
        int32_t number = 0;
        if (!ReadValue(*option, value, lowerValue, number))
            return Refused(CommandLineError::IllegalOption, word, lowerValue);
        option->set(target, OptionValue{value, number});
        // Steps over the value. Without this, "-outdir /x" would read "/x" again as a bare folder
        // and make it the input folder.
        if (option->kind != ValueKind::None) ++i;
    }
    result.autoexec = target.autoexec;
    // Runs after the loop because shift, zone and camera shifts are judged together; values
    // already in the settings are checked too, even when no word touched them.
    const CommandLineResult clock = CheckClockSettings(settings);
    if (!clock.accepted) return clock;
    return result;
}

CommandLineResult CheckClockSettings(const ImportSettings& settings) {
    ClockRulesError error = ClockRulesError::None;
    std::string what;
    // Only success matters here, and the rules themselves are dropped; on failure `error` and
    // `what` tell which setting is refused and the text to show.
    if (ClockRules::From(settings.m_time_shift, settings.m_time_zone, settings.m_camera_time_shifts, error, what))
        return CommandLineResult{};
    switch (error) {
        case ClockRulesError::BadShift: return Refused(CommandLineError::IllegalTimeShift, "-timeshift", what);
        case ClockRulesError::BadCameraShift:
            return Refused(CommandLineError::IllegalCameraTimeShift, "-timeshift-for", what);
        case ClockRulesError::UnknownZone: return Refused(CommandLineError::UnknownTimeZone, "-timezone", what);
        case ClockRulesError::None: break;
    }
    return CommandLineResult{};
}

CommandLineResult CheckWorkersVariable(const std::string& workers) {
    // An empty text is accepted without being parsed.
    if (workers.empty() || PictureWorkersFrom(workers)) return CommandLineResult{};
    return Refused(CommandLineError::IllegalWorkers, "KALVO_WORKERS", workers);
}

// Read from the table itself, in its order, so a new option appears here without further work.
std::vector<std::string> CommandLineOptionWords() {
    std::vector<std::string> words;
    for (const Option& option : kOptions) words.emplace_back(option.name);
    return words;
}

}  // namespace kalvo
