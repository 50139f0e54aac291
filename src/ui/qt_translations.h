#pragma once

#include <QTranslator>

#include <memory>
#include <string>

namespace kalvo {

// Qt's own texts (message box buttons, the folder browser, the colour dialog, an edit's menu and
// input messages) in the language of the window's texts, from the Qt translations the system has
// installed. Installed into the application while the object lives.
class QtTranslations {
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs Qt's translation for `languageCode` (such as "ja"), which the language module names;
    // false when the system has none for it. English needs none: Qt speaks it of its own.
    bool Install(const std::string& languageCode);

private:
    std::unique_ptr<QTranslator> m_translator;
};

}  // namespace kalvo
