// Every text the status control gets fits it, in each of the four layouts: a test that reads the
// text back from the control cannot see that its last lines are cut.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QStringList>

#include "app/resource_source.h"
#include "app/string_table.h"
#include "ui/dialog_builder.h"
#include "ui/longest_status_texts.h"
#include "ui/main_window_ids.h"
#include "ui/static_control.h"

namespace kalvo::test {
namespace {

struct Layout {
    const char* name;
    const char* module;  // empty: the program's own resources
};

constexpr Layout kLayouts[] = {
    {"Japanese", ""},
    {"English", kEnglishModule},
    {"Japanese compact", kJapaneseCompactModule},
    {"English compact", kEnglishCompactModule},
};

// The main window of a layout with its string table, built as the program builds it.
struct BuiltLayout {
    explicit BuiltLayout(const Layout& layout)
        : source(Loaded(layout, texts)), controls(DialogBuilder().Build(*source.Dialog(102), window)) {}

    static ResourceSource Loaded(const Layout& layout, StringTable& texts) {
        ResourceSource loaded(std::string(KALVO_BIN_DIR) + "/modules/");
        if (*layout.module == '\0') {
            loaded.LoadStringTable(texts);
        } else {
            EXPECT_TRUE(loaded.LoadLanguageModule(layout.module, texts)) << layout.module;
        }
        return loaded;
    }

    StringTable texts;
    ResourceSource source;
    QDialog window;
    DialogControls controls;
};

TEST(StatusFitTest, TheLongestStatusTextsFitTheStatusControlInEveryLayout) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        BuiltLayout built(layout);
        const StaticControl* status = built.controls.Static(ids::kStatus);
        ASSERT_NE(status, nullptr);
        const QRect room = status->contentsRect();
        for (const StatusText& longest : LongestStatusTexts(built.texts)) {
            SCOPED_TRACE(longest.what);
            const QString text = QString::fromStdString(longest.text);
            const QSizeF needed = status->TextSize(text);
            EXPECT_LE(needed.height(), room.height()) << text.toStdString();
            if (!longest.linesUnbroken) continue;
            for (const QString& line : text.split(QLatin1Char('\n')))
                EXPECT_LE(status->fontMetrics().horizontalAdvance(line), room.width()) << line.toStdString();
        }
    }
}

}  // namespace
}  // namespace kalvo::test
