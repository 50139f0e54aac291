/*
 * Loads Qt's own translation for a language code and keeps at most one installed in the
 * application, replacing it on a later successful load and removing it in the destructor.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <algorithm>
#include <cctype>

namespace kalvo {

namespace {

// The code comes from a module file: it may only name a translation, never reach another folder.
bool IsLanguageCode(const std::string& code) {
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), letter);
}

}  // namespace

QtTranslations::~QtTranslations() {
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
}

bool QtTranslations::Install(const std::string& languageCode) {
    if (!IsLanguageCode(languageCode)) return false;
    // Loading into a local object first means that a failed load leaves the translation installed
    // earlier in place.
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(languageCode), folder))
        return false;
    // The application holds a plain pointer and does not own the translator, so the old one is
    // taken out before the assignment deletes it.
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(translator);
    return QCoreApplication::installTranslator(m_translator.get());
}

}  // namespace kalvo
