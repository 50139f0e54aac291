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
    std::string text;
    ReadResult read = ReadFileText(m_folder + fileName, text);
    bool exists = read != ReadResult::Missing;
    if (exists) {
        ResourceModule module;
        m_loadError.clear();
        // A module past the size limit is read up to it; the parse then judges what arrived.
        if (read != ReadResult::Read && read != ReadResult::Cut)
            m_loadError = fileName + ": the file cannot be read";
        else if (module.Parse(text, m_loadError))
            m_module = std::move(module);
        else
            m_loadError = fileName + ": " + m_loadError;
    }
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
        table.SetText(id, text ? *text : std::string());
    }
}

const DialogTemplate* ResourceSource::Dialog(int number) const {
    if (m_module) {
        if (const DialogTemplate* dialog = m_module->FindDialog(number)) return dialog;
    }
    return BuiltInDialog(number);
}

void ChooseLanguageModule(ResourceSource& source, WindowSizeMode mode, StringTable& table) {
    if (mode == WindowSizeMode::Normal) {
        source.LoadLanguageModule(kEnglishModule, table);
        return;
    }
    if (!source.LoadLanguageModule(kJapaneseCompactModule, table))
        source.LoadLanguageModule(kEnglishCompactModule, table);
}

}  // namespace kalvo
