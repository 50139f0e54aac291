#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include <cmath>

#include "progress/counter_panel.h"
#include "progress/picture_strip.h"
#include "progress/progress_bar_panel.h"
#include "ui/resources.h"

namespace kalvo {
namespace {

TEST(CounterTextTest, ThreePlacesBlanksForNoneAndTheLastDigitsOverThem) {
    const struct {
        int files;
        const char* text;
    } rows[] = {{7, "  7"}, {0, "  0"}, {123, "123"}, {999, "999"}, {1234, "234"}, {1005, "005"}, {-1, "   "}};
    for (const auto& row : rows) EXPECT_EQ(CounterText(row.files), row.text) << row.files;
}

// A label of the panel's size with a one-pixel frame, as the template makes it.
struct Panel {
    explicit Panel(QSize size) {
        label.setFrameStyle(QFrame::Box);
        label.resize(size + QSize(2, 2));
    }
    QLabel label;
};

TEST(CounterPanelTest, DigitsComeFromTheirCells) {
    Panel panel(QSize(68, 40));
    const QImage digits = Resources::BitmapImage(151);
    CounterPanel counter(panel.label, digits);
    for (int files : {7, -1}) {
        SCOPED_TRACE(files);
        counter.SetFilesLeft(files);
        counter.Draw();
        const std::string text = CounterText(files);
        for (int i = 0; i < 3; ++i) {
            const int cell = text[i] == ' ' ? 10 : text[i] - '0';
            EXPECT_EQ(counter.Surface().copy(4 + 20 * i, 4, 20, 32), digits.copy(20 * cell, 0, 20, 32).convertToFormat(QImage::Format_RGB32)) << i;
        }
    }
    EXPECT_FALSE(panel.label.pixmap().isNull());
}

TEST(ProgressBarPanelTest, ColourFollowsTheTargetAndPulsesOnlyDuringARun) {
    Panel panel(QSize(200, 20));
    bool running = true;
    ProgressBarPanel bar(panel.label, [&running] { return running; });
    bar.SetTarget(50);
    for (int i = 0; i < 200 && bar.Shown() != 50; ++i) bar.EaseStep();
    EXPECT_DOUBLE_EQ(bar.Shown(), 50);
    // Half the bar, purple (hue 295), with its frame in the paler shade.
    const QImage& surface = bar.Surface();
    EXPECT_EQ(surface.pixelColor(150, 10), QColor(Qt::black));
    const QColor inside = surface.pixelColor(50, 10);
    EXPECT_GT(inside.blue(), 200);
    EXPECT_GT(inside.red(), inside.green());
    // The frame lies on the bar's own edge pixels: columns 1 to 98 and rows 1 to 18 of 200 by 20.
    const QColor frame(244, 127, 255);
    for (QPoint edge : {QPoint(50, 1), QPoint(50, 18), QPoint(1, 10), QPoint(98, 10)}) {
        EXPECT_EQ(surface.pixelColor(edge), frame) << edge.x() << "," << edge.y();
    }
    for (QPoint outside : {QPoint(50, 0), QPoint(50, 19), QPoint(0, 10), QPoint(99, 10)}) {
        EXPECT_EQ(surface.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();
    }
    const int phase = bar.PulsePhase();
    bar.Draw();
    EXPECT_EQ(bar.PulsePhase(), phase + 20);

    // Near the end the bar is full at once; after the run it no longer pulses.
    bar.SetTarget(99.95);
    bar.EaseStep();
    EXPECT_DOUBLE_EQ(bar.Shown(), 100);
    running = false;
    bar.SetTarget(100);
    bar.Draw();
    EXPECT_EQ(bar.PulsePhase(), 20);
    EXPECT_EQ(bar.Surface().pixelColor(100, 10), QColor(255, 0, 42));
}

// On a scaled screen (the test runs also at 1.25) the panels draw at the screen's device pixels and
// show their surfaces at the screen's ratio, as the scene does, rather than stretched and blurred.
TEST(PanelsTest, SurfacesHaveTheScreensDevicePixels) {
    Panel stripPanel(QSize(130, 200)), barPanel(QSize(200, 20)), counterPanel(QSize(68, 40));
    const double ratio = barPanel.label.devicePixelRatioF();
    const auto devicePixels = [ratio](const QLabel& label) {
        return QSize(static_cast<int>(std::lround(label.contentsRect().width() * ratio)),
                     static_cast<int>(std::lround(label.contentsRect().height() * ratio)));
    };
    PictureStrip strip(stripPanel.label, QString());
    strip.Show();
    ProgressBarPanel bar(barPanel.label, [] { return true; });
    bar.Draw();
    bar.Show();
    CounterPanel counter(counterPanel.label, Resources::BitmapImage(151));
    counter.Draw();
    EXPECT_EQ(strip.Width(), devicePixels(stripPanel.label).width()) << "the previews are made this wide";
    for (const QLabel* label : {&stripPanel.label, &barPanel.label, &counterPanel.label}) {
        const QPixmap shown = label->pixmap();
        EXPECT_EQ(shown.size(), devicePixels(*label));
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ratio);
    }
}

}  // namespace
}  // namespace kalvo
