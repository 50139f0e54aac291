#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/resource_source.h"
#include "app/settings_store.h"
#include "app/string_table.h"
#include "app/system_card_service.h"
#include "engine/model/import_settings.h"

namespace kalvo {

// The start-up that the window and kalvo-cli share, in its order: the settings file in the program's
// folder, the window size mode, the language module and the string table, the settings and run
// counters with this start counted, the command line, and the card service with its texts.
// Where Kalvo.ini lives: next to the program when it runs from its own folder and can write it (the
// build tree, a copy unpacked by the user); in the user's settings folder under "kalvo", created when
// missing, when the folder cannot be written or holds the marker that cmake --install puts beside an
// installed program, for every user and root too. An installed program without a settings folder
// gets no file (empty): it writes nothing below its prefix.
std::string SettingsFileFor(const std::string& programFolder);

// Applies the command line `words` to `settings`, then checks the environment variables a run takes
// (KALVO_WORKERS, CheckWorkersVariable): the first refusal is the result, which the front ends show
// as a refused command line; its message is in the language of `texts`. A refused line changes no
// setting: a mistyped word does not leave the options before it half applied.
CommandLineResult ApplyStartOptions(const std::vector<std::string>& words, ImportSettings& settings,
                                    const TextSource& texts);

// Where start-up looks for the language module of a program in `programFolder`: the user's settings
// folder, the program's folder, and the shelf of shipped modules beside the program, with the
// language of this process's locale.
LanguagePlaces LanguagePlacesFor(const std::string& programFolder);

class ProgramStart {
public:
    // `programFolder` ends in the separator: where the language modules are, and Kalvo.ini unless
    // the folder cannot be written (SettingsFileFor).
    explicit ProgramStart(const std::string& programFolder);

    // Reads the window size mode and loads the language module that it, the places and the locale
    // choose (LanguagePlacesFor, ChooseLanguage), and the string table.
    void LoadLanguage();
    // Loads the settings, the window's settings and the run counters and counts this start at `now`.
    void LoadSettings(int64_t now);
    // Both, for a program that has no second instance to tell apart.
    void Load(int64_t now) {
        LoadLanguage();
        LoadSettings(now);
    }

    // Applies the command line (the words after the program's name) to the settings, with
    // ApplyStartOptions.
    CommandLineResult ApplyArguments(const std::vector<std::string>& words);

    // The card service on the system's volumes (simulated ones with KALVO_VOLUMES); `warn` shows an
    // eject failure, which carries text 108.
    std::unique_ptr<SystemCardService> MakeCardService(SystemCardService::Warn warn) const;

    SettingsStore& Store() { return m_store; }
    const StringTable& Texts() const { return m_texts; }
    StringTable& Texts() { return m_texts; }
    const ResourceSource& Resources() const { return m_resources; }
    WindowSizeMode SizeMode() const { return m_sizeMode; }
    ImportSettings& Settings() { return m_settings; }
    WindowSettings& Window() { return m_window; }
    RunCounters& Counters() { return m_counters; }

private:
    SettingsStore m_store;
    std::string m_programFolder;
    ResourceSource m_resources;
    StringTable m_texts;
    WindowSizeMode m_sizeMode = WindowSizeMode::Normal;
    ImportSettings m_settings;
    WindowSettings m_window;
    RunCounters m_counters;
};

}  // namespace kalvo
