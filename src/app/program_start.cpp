#include "app/program_start.h"

#include <cstdio>

#include "app/locale_language.h"
#include "app/message_line.h"
#include "app/program_start_counter.h"
#include "platform/camera_service.h"
#include "platform/destination_files.h"
#include "platform/library_gphoto_calls.h"
#include "platform/files.h"
#include "platform/reason_words.h"
#include "platform/system_info.h"
#include "platform/volume_service_factory.h"

namespace kalvo {

namespace {

constexpr char kSettingsFileName[] = "Kalvo.ini";
// cmake --install writes this file next to the programs it installs, and nothing else does: it tells
// an installed program (whose folder root, the package manager or a DESTDIR stage may write) from a
// copy that runs from its own folder. Testing the folder's path against the configured prefix would
// miss an install to another prefix; asking dpkg would miss make install.
constexpr char kInstalledMarker[] = "installed";
// The shipped language modules sit on this shelf in the program's folder rather than next to the
// program, where a module would choose the language for every user of the copy.
constexpr char kModuleShelf[] = "modules/";

// A module's words quoted in its fault could hold control bytes; on a terminal they show as "?"
// rather than act.
std::string VisibleText(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

static_assert(kFirstReasonText + kReasonWordCount - 1 <= kLastOwnTextId);

// The reasons for a failure are built below the string table, so their words are handed down once.
void UseReasonWordsOf(const StringTable& texts) {
    std::vector<std::string> words;
    for (int i = 0; i < kReasonWordCount; ++i) words.push_back(texts.Text(kFirstReasonText + i));
    SetReasonWords(std::move(words));
}

}  // namespace

std::string SettingsFileFor(const std::string& programFolder) {
    const bool installed = PathExists(programFolder + kInstalledMarker);
    if (!installed && IsWritableFolder(programFolder)) return programFolder + kSettingsFileName;
    const std::string config = UserConfigFolder();
    // Without a settings folder an installed program runs on its defaults and keeps nothing.
    if (config.empty()) return installed ? std::string() : programFolder + kSettingsFileName;
    const std::string folder = config + "/kalvo/";
    std::string unreported;
    CreateFolderPath(folder, unreported);
    return folder + kSettingsFileName;
}

LanguagePlaces LanguagePlacesFor(const std::string& programFolder) {
    LanguagePlaces places;
    const std::string config = UserConfigFolder();
    if (!config.empty()) places.userFolder = config + "/kalvo/";
    places.programFolder = programFolder;
    places.shelf = programFolder + kModuleShelf;
    places.locale = LanguageOfLocale(LocaleVariablesOfProcess());
    return places;
}

ProgramStart::ProgramStart(const std::string& programFolder)
    : m_store(SettingsFileFor(programFolder)), m_programFolder(programFolder), m_resources(programFolder) {}

void ProgramStart::LoadLanguage() {
    m_sizeMode = m_store.ReadWindowSizeMode();
    ChooseLanguage(m_resources, m_sizeMode, LanguagePlacesFor(m_programFolder), m_texts);
    UseReasonWordsOf(m_texts);
    // Whoever put the module there learns why the program speaks its own language instead.
    if (!m_resources.LoadError().empty())
        std::fprintf(stderr, "%s\n",
                     MessageLine(m_texts, MessageIcon::Warning,
                                 m_texts.Format(kModuleRefusedText, {VisibleText(m_resources.LoadError())}))
                         .c_str());
}

void ProgramStart::LoadSettings(int64_t now) {
    m_store.LoadSettings(m_settings, m_window, m_counters);
    CountProgramStart(m_counters, now);
}

CommandLineResult ApplyStartOptions(const std::vector<std::string>& words, ImportSettings& settings,
                                    const TextSource& texts) {
    ImportSettings applied = settings;
    CommandLineResult result = ApplyCommandLine(words, applied);
    if (result.accepted) {
        const CommandLineResult environment = CheckWorkersVariable(EnvironmentValue("KALVO_WORKERS"));
        if (environment.accepted) {
            settings = std::move(applied);
            return result;
        }
        result = environment;
    }
    result.errorMessage = CommandLineErrorText(texts, result.error, result.word, result.value);
    return result;
}

CommandLineResult ProgramStart::ApplyArguments(const std::vector<std::string>& words) {
    return ApplyStartOptions(words, m_settings, m_texts);
}

std::unique_ptr<SystemCardService> ProgramStart::MakeCardService(SystemCardService::Warn warn) const {
    // Even when empty: a language module that lacks the text gives an empty text, as for every number.
    auto cards = std::make_unique<SystemCardService>(
        MakeVolumeService(), m_texts.Text(kEjectFailedText), std::move(warn),
        std::make_unique<CameraService>(std::make_unique<LibraryGphotoCalls>()),
        SystemCardService::CameraTexts{m_texts.Text(kCameraHeldText), m_texts.Text(kCameraReleasedText)});
    cards->SetAutomounter(MakeAutomounter());
    cards->SetDesktopCameras(MakeDesktopCameraMounts());
    return cards;
}

}  // namespace kalvo
