#pragma once

#include <optional>
#include <string>

#include "app/dialog_template.h"
#include "app/locale_language.h"
#include "app/resource_module.h"
#include "app/settings_store.h"

namespace kalvo {

class StringTable;

// The language modules, looked for under these names.
constexpr const char* kEnglishModule = "kalvo_en";
constexpr const char* kJapaneseCompactModule = "kalvo_jp_small";
constexpr const char* kEnglishCompactModule = "kalvo_en_small";

// Where texts and dialog templates come from: the program's own resources until a language module is
// loaded, that module from then on.
class ResourceSource {
public:
    // Looks for modules in `folder`, which ends in the path separator.
    explicit ResourceSource(std::string folder) : m_folder(std::move(folder)) {}
    // Looks for modules in the program's folder.
    static ResourceSource InProgramFolder();

    // True exactly when `fileName` exists in the folder. An existing module that parses becomes the
    // source of every later lookup; one that does not parse leaves the current source (LoadError
    // says why). In every case the table is then loaded from the source current after the call.
    bool LoadLanguageModule(const std::string& fileName, StringTable& table);
    // The same for `fileName` in `folder` (ending in the separator).
    bool LoadLanguageModuleFrom(const std::string& folder, const std::string& fileName, StringTable& table);

    // Fills `table` with texts 101..148 from the current source; a number a module lacks is empty.
    void LoadStringTable(StringTable& table) const;

    // Dialog template `number` from the current source; the program's own when the module lacks it,
    // null for a number the program has no template for either.
    const DialogTemplate* Dialog(int number) const;

    // The loaded module, or null while the program's own resources serve.
    const ResourceModule* Module() const { return m_module ? &*m_module : nullptr; }
    // Why the last module that exists was not loaded, naming its file; empty when it was.
    const std::string& LoadError() const { return m_loadError; }
    // The folder given at construction.
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::optional<ResourceModule> m_module;
    std::string m_loadError;
};

// The module rule of the window size mode in `folder`: normal tries kalvo_en; compact tries
// kalvo_jp_small and, only when that file does not exist, kalvo_en_small. Loads `table` either way.
// True when a file the rule tried exists (loaded or not).
bool ChooseLanguageModuleIn(ResourceSource& source, const std::string& folder, WindowSizeMode mode,
                            StringTable& table);
// The module rule in the source's own folder.
bool ChooseLanguageModule(ResourceSource& source, WindowSizeMode mode, StringTable& table);

// Where start-up looks for a language module, each a folder ending in the separator (an empty one is
// skipped), and the language of the user's locale.
struct LanguagePlaces {
    std::string userFolder;     // the user's own choice ($XDG_CONFIG_HOME/kalvo/), above every other
    std::string programFolder;  // a module here is the choice of whoever set up this copy, for all its users
    std::string shelf;          // the modules shipped with the program, taken by the locale
    LocaleLanguage locale = LocaleLanguage::Japanese;
};

// Start-up's choice of language: the module rule in the user's folder, then in the program's folder;
// where neither holds a file the rule tries, the locale chooses from the shelf: Japanese keeps the
// program's own resources (compact: kalvo_jp_small), any other language takes kalvo_en (compact:
// kalvo_en_small). A shelf module that is missing leaves the program's own. Loads `table` either way.
void ChooseLanguage(ResourceSource& source, WindowSizeMode mode, const LanguagePlaces& places, StringTable& table);

}  // namespace kalvo
