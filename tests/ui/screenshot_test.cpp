#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"
#include "ui/window_fixture.h"

namespace kalvo::test {
namespace {

// The screenshot that the build takes for the metainfo and installs (tools/mkscreenshot) is this
// window in English, at its size, with the scene drawn into its control: its green grid, not a
// black or empty panel.
TEST_F(WindowTest, TheBuildsScreenshotIsTheEnglishWindowWithItsScene) {
    const QImage shot(QStringLiteral(KALVO_SCREENSHOT));
    ASSERT_FALSE(shot.isNull()) << KALVO_SCREENSHOT;
    std::filesystem::copy_file(std::string(KALVO_BIN_DIR) + "/modules/kalvo_en", m_temp / "bin/kalvo_en");
    Open();
    EXPECT_EQ(shot.size(), m_window->size());

    const QWidget* scene = m_window->Controls().Widget(ids::kScene);
    ASSERT_NE(scene, nullptr);
    const QRect area(scene->mapTo(m_window.get(), QPoint(0, 0)), scene->size());
    ASSERT_TRUE(shot.rect().contains(area));
    int green = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.green() > 100 && c.green() > 2 * c.red() && c.green() > 2 * c.blue()) ++green;
        }
    EXPECT_GT(green, 200);
}

}  // namespace
}  // namespace kalvo::test
