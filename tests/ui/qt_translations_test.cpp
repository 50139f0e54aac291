// Qt's own dialogs speak the language of the window's texts: a Japanese window gets Japanese buttons
// in its message boxes, an English one Qt's English.
#include "ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

namespace kalvo {
namespace {

QString CancelButtonText() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kalvo"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

TEST(QtTranslationsTest, MessageBoxButtonsFollowTheModulesLanguage) {
    ASSERT_EQ(CancelButtonText(), QStringLiteral("Cancel"));
    {
        QtTranslations japanese;
        ASSERT_TRUE(japanese.Install("ja"));
        EXPECT_EQ(CancelButtonText(), QStringLiteral("キャンセル"));
    }
    // Gone with its object.
    EXPECT_EQ(CancelButtonText(), QStringLiteral("Cancel"));

    QtTranslations english;
    english.Install("en");
    EXPECT_EQ(CancelButtonText(), QStringLiteral("Cancel"));
}

TEST(QtTranslationsTest, ACodeThatNamesNoTranslationInstallsNothing) {
    for (const char* code : {"", "xx", "../translations/qtbase_ja", "ja/..", "ja.qm"}) {
        SCOPED_TRACE(code);
        QtTranslations translations;
        EXPECT_FALSE(translations.Install(code));
        EXPECT_EQ(CancelButtonText(), QStringLiteral("Cancel"));
    }
}

}  // namespace
}  // namespace kalvo
