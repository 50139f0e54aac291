/*
 * Chooses where texts and dialog templates come from and fills the string table to match. The
 * choosing functions try folders in order and end in LoadLanguageModuleFrom or LoadStringTable, so
 * the table is filled whichever way the choice goes. The search follows whether a file exists, not
 * whether it parses: a module that exists but does not parse ends it and leaves the earlier source
 * serving.
 */
#include "app/resource_source.h"

#include "app/builtin_dialogs.h"
#include "app/string_table.h"
#include "platform/system_info.h"
#include "platform/text_file.h"

namespace kalvo {

ResourceSource ResourceSource::InProgramFolder() {
    return ResourceSource(ProgramFolder());
}

bool ResourceSource::LoadLanguageModule(const std::string& fileName, StringTable& table) {
    return LoadLanguageModuleFrom(m_folder, fileName, table);
}

bool ResourceSource::LoadLanguageModuleFrom(const std::string& folder, const std::string& fileName,
                                            StringTable& table) {
    const std::string path = folder + fileName;
    std::string text;
    ReadResult read = ReadFileText(path, text);
    bool exists = read != ReadResult::Missing;
    if (exists) {
        // Parsed into a local, since Parse empties its object on failure and the module in use
        // must survive.
        ResourceModule module;
        // Cleared only for a file that exists, so trying a missing name afterwards keeps an
        // earlier fault.
        m_loadError.clear();
        // A module past the size limit is read up to it; the parse then judges what arrived.
        if (read != ReadResult::Read && read != ReadResult::Cut)
            m_loadError = path + ": the file cannot be read";
        else if (module.Parse(text, m_loadError))
            m_module = std::move(module);
        else
            m_loadError = path + ": " + m_loadError;
    }
    // Runs even for a missing or faulty file, so the table matches the source after the call.
    LoadStringTable(table);
    return exists;
}

void ResourceSource::LoadStringTable(StringTable& table) const {
    for (int id : StringTable::Ids()) {
        if (!m_module) {
            table.SetText(id, BuiltInText(id));
            continue;
        }
        const std::string* text = m_module->FindString(id);
        // No fallback to the built-in text here, unlike Dialog.
        table.SetText(id, text ? *text : std::string());
    }
}

const DialogTemplate* ResourceSource::Dialog(int number) const {
    if (m_module) {
        if (const DialogTemplate* dialog = m_module->FindDialog(number)) return dialog;
    }
    return BuiltInDialog(number);
}

bool ChooseLanguageModuleIn(ResourceSource& source, const std::string& folder, WindowSizeMode mode,
                            StringTable& table) {
    if (mode == WindowSizeMode::Normal) return source.LoadLanguageModuleFrom(folder, kEnglishModule, table);
    // The || stops at the first existing file, even one that fails to load.
    return source.LoadLanguageModuleFrom(folder, kJapaneseCompactModule, table) ||
           source.LoadLanguageModuleFrom(folder, kEnglishCompactModule, table);
}

bool ChooseLanguageModule(ResourceSource& source, WindowSizeMode mode, StringTable& table) {
    return ChooseLanguageModuleIn(source, source.Folder(), mode, table);
}

void ChooseLanguage(ResourceSource& source, WindowSizeMode mode, const LanguagePlaces& places, StringTable& table) {
    for (const std::string* folder : {&places.userFolder, &places.programFolder})
        if (!folder->empty() && ChooseLanguageModuleIn(source, *folder, mode, table)) return;
    const bool japanese = places.locale == LocaleLanguage::Japanese;
    // No shelf file is tried here; the table is filled from whatever source is current.
    if (mode == WindowSizeMode::Normal && japanese) {
        source.LoadStringTable(table);
        return;
    }
    const char* shipped = mode == WindowSizeMode::Normal ? kEnglishModule
                          : japanese                     ? kJapaneseCompactModule
                                                         : kEnglishCompactModule;
    if (!places.shelf.empty()) {
        // The result is not needed: a missing file has still filled the table.
        source.LoadLanguageModuleFrom(places.shelf, shipped, table);
        return;
    }
    source.LoadStringTable(table);
}

}  // namespace kalvo
