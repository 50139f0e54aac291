// Every text the status control gets fits it, in each of the four layouts: a test that reads the
// text back from the control cannot see that its last lines are cut.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QStringList>

#include "app/resource_source.h"
#include "app/string_table.h"
#include "engine/model/run_texts.h"
#include "ui/dialog_builder.h"
#include "ui/longest_status_texts.h"
#include "ui/main_window_ids.h"
#include "ui/shortened_paths.h"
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

// Paths longer than a card's (a deep folder on the card, a long output folder) are shortened in the
// middle, so that the copying status still shows all of its lines, the time left the last of them;
// each path keeps its start and its file's name, and the rest of the text stays as it was. Paths
// that fit are left whole.
TEST(StatusFitTest, LongPathsAreShortenedInTheMiddleSoThatEveryLineShows) {
    const std::string card = "/media/photographer/EOS_DIGITAL/DCIM/100CANON/";
    const std::string library = "/home/photographer/Pictures";
    const std::string trip = "Hokkaido with the family, the Sapporo Snow Festival and Otaru in the snow/";
    const std::string source = card + trip + trip + "IMG_1234.JPG";
    const std::string dest = library + "/Holidays/" + trip + trip + "090118_123356_000001.JPG";
    ImportStats stats;
    stats.totalBytes = 4000.0 * 1024 * 1024;
    stats.copiedBytes = stats.totalBytes / 3;
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        BuiltLayout built(layout);
        StaticControl* status = built.controls.Static(ids::kStatus);
        ASSERT_NE(status, nullptr);
        const int room = status->contentsRect().height();
        const RunTexts run(built.texts);
        const std::string text = run.Copying(source, dest, stats, 3600);
        ASSERT_GT(status->TextSize(QString::fromStdString(text)).height(), room) << "paths too short for the test";

        const std::string shown = ShortenedPaths::Fit(*status, text, {source, dest});
        EXPECT_LE(status->TextSize(QString::fromStdString(shown)).height(), room) << shown;
        EXPECT_EQ(QString::fromStdString(shown).count(QChar(0x2026)), 2) << shown;
        EXPECT_TRUE(shown.starts_with("/media/")) << shown;
        EXPECT_NE(shown.find("IMG_1234.JPG ->\n/home/"), std::string::npos) << shown;
        const std::string afterDest = text.substr(text.find(dest) + dest.size());
        EXPECT_TRUE(shown.ends_with("_000001.JPG" + afterDest)) << shown;

        const std::string ordinary = run.Copying(card + "IMG_1234.JPG", library + "/a.JPG", stats, 3600);
        EXPECT_EQ(ShortenedPaths::Fit(*status, ordinary, {card + "IMG_1234.JPG", library + "/a.JPG"}), ordinary);
    }
}

}  // namespace
}  // namespace kalvo::test
