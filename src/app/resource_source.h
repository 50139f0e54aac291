#pragma once

#include <optional>
#include <string>

#include "app/dialog_template.h"
#include "app/resource_module.h"
#include "app/settings_store.h"

namespace kalvo {

class StringTable;

// The language modules, looked for next to the program under these names.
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

    // Fills `table` with texts 101..148 from the current source; a number a module lacks is empty.
    void LoadStringTable(StringTable& table) const;

    // Dialog template `number` from the current source; the program's own when the module lacks it,
    // null for a number the program has no template for either.
    const DialogTemplate* Dialog(int number) const;

    // The loaded module, or null while the program's own resources serve.
    const ResourceModule* Module() const { return m_module ? &*m_module : nullptr; }
    // Why the last module that exists was not loaded; empty when it was.
    const std::string& LoadError() const { return m_loadError; }

private:
    std::string m_folder;
    std::optional<ResourceModule> m_module;
    std::string m_loadError;
};

// Start-up's choice of module by the window size mode: normal tries kalvo_en; compact tries
// kalvo_jp_small and, only when that file does not exist, kalvo_en_small. Loads `table` either way.
void ChooseLanguageModule(ResourceSource& source, WindowSizeMode mode, StringTable& table);

}  // namespace kalvo
