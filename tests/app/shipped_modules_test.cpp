// The language modules that ship with the program, read as the program reads them.
#include <gtest/gtest.h>

#include "app/builtin_dialogs.h"
#include "app/builtin_strings.h"
#include "app/resource_module.h"
#include "app/resource_source.h"
#include "app/string_table.h"
#include "app/text_format.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;

struct ShippedModule {
    const char* name;
    bool japanese;
    bool compact;
};

constexpr ShippedModule kModules[] = {
    {kEnglishModule, false, false},
    {kJapaneseCompactModule, true, true},
    {kEnglishCompactModule, false, true},
};

std::string SourceText(const char* name) {
    return ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/" + name);
}

// The module as the program reads it; a failure to parse fails the test that asks.
ResourceModule Parsed(const char* name) {
    ResourceModule module;
    std::string error;
    EXPECT_TRUE(module.Parse(SourceText(name), error)) << error;
    return module;
}

bool Overlap(const DialogRect& a, const DialogRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every control inside the window, and no two visible controls on each other (group boxes frame
// others, and a drop-down list's height is mostly its opened list).
void ExpectLaidOut(const DialogTemplate& dialog) {
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        const ControlTemplate& a = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(a.id) + " at row " + std::to_string(i));
        EXPECT_GE(a.rect.x, 0);
        EXPECT_GE(a.rect.y, 0);
        EXPECT_LE(a.rect.x + a.rect.width, dialog.width);
        EXPECT_LE(a.rect.y + a.rect.height, dialog.height);
        if (a.kind == ControlKind::GroupBox || a.Has(ControlStyle::Hidden)) continue;
        for (size_t j = i + 1; j < dialog.controls.size(); ++j) {
            const ControlTemplate& b = dialog.controls[j];
            if (b.kind == ControlKind::GroupBox || b.Has(ControlStyle::Hidden)) continue;
            DialogRect first = a.rect, second = b.rect;
            if (a.kind == ControlKind::DropDownList) first.height = 12;
            if (b.kind == ControlKind::DropDownList) second.height = 12;
            EXPECT_FALSE(Overlap(first, second)) << "with control " << b.id << " at row " << j;
        }
    }
}

TEST(ShippedModulesTest, EachHoldsEveryTextWithTheProgramsPlaceholders) {
    for (const ShippedModule& shipped : kModules) {
        SCOPED_TRACE(shipped.name);
        ResourceModule module = Parsed(shipped.name);
        for (int id : StringTable::Ids()) {
            SCOPED_TRACE(id);
            const std::string* text = module.FindString(id);
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(text->empty());
            EXPECT_EQ(PlaceholderKinds(*text), PlaceholderKinds(BuiltInText(id)));
            if (shipped.japanese) {
                EXPECT_EQ(*text, BuiltInText(id));
            }
        }
        // Qt's own dialogs follow this code.
        ASSERT_NE(module.FindString(kLanguageCodeText), nullptr);
        EXPECT_EQ(*module.FindString(kLanguageCodeText), shipped.japanese ? "ja" : "en");
    }
}

// The parse has already checked that each dialog keeps the program's controls; here the rest of
// what a module promises: all six dialogs, the main window's caption that a second start looks
// for, and layouts that fit.
TEST(ShippedModulesTest, EachHoldsEveryDialogLaidOutInItsWindow) {
    for (const ShippedModule& shipped : kModules) {
        SCOPED_TRACE(shipped.name);
        ResourceModule module = Parsed(shipped.name);
        for (int number : kDialogNumbers) {
            SCOPED_TRACE("dialog " + std::to_string(number));
            const DialogTemplate* dialog = module.FindDialog(number);
            ASSERT_NE(dialog, nullptr);
            ExpectLaidOut(*dialog);
            if (!shipped.japanese && number != 102) {
                EXPECT_NE(dialog->caption, BuiltInDialog(number)->caption);
            }
        }
        const DialogTemplate& main = *module.FindDialog(102);
        const DialogTemplate& own = *BuiltInDialog(102);
        EXPECT_EQ(main.caption, "Kalvo");
        if (shipped.compact) {
            EXPECT_LT(main.width, own.width * 4 / 5);
            // Its status text is as tall as the normal window's, so the compact window is chosen
            // for screens 768 pixels high: it fits one beside a title bar and a panel, a dialog
            // unit down being 13/8 pixels at the 9-point font.
            EXPECT_LE(main.height * 13 / 8, 768 - 2 * 32);
            EXPECT_LT(main.height, own.height);
        } else {
            EXPECT_EQ(main.width, own.width);
            EXPECT_EQ(main.height, own.height);
        }
    }
}

TEST(ShippedModulesTest, TheProgramsOwnDialogsAreLaidOutInTheirWindows) {
    for (int number : kDialogNumbers) {
        SCOPED_TRACE("dialog " + std::to_string(number));
        ExpectLaidOut(*BuiltInDialog(number));
    }
}

TEST(ShippedModulesTest, TheBuildPutsThemOnTheModuleShelf) {
    for (const ShippedModule& shipped : kModules) {
        SCOPED_TRACE(shipped.name);
        EXPECT_EQ(ReadTextFile(std::string(KALVO_BIN_DIR) + "/modules/" + shipped.name),
                  SourceText(shipped.name));
    }
}

}  // namespace
}  // namespace kalvo
