#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/builtin_strings.h"
#include "mkcard/mkcard.h"
#include "platform/image.h"
#include "scene/gl_progress_scene.h"
#include "scene/scene_widget.h"
#include "support/temp_dir.h"
#include "ui/main_window_ids.h"
#include "ui/static_control.h"
#include "ui/window_fixture.h"

namespace kalvo::test {
namespace {

// What a frame's pixels show: the grid's green at rest or red during a run, and the drive letters'
// yellow.
struct Census {
    int green = 0;
    int red = 0;
    int yellow = 0;
    double yellowX = 0;  // mean column of the yellow pixels
};

Census Count(const QImage& image) {
    Census census;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 60 && c.red() < 20 && c.blue() < 20) ++census.green;
            if (c.red() > 60 && c.red() < 110 && c.green() < 20 && c.blue() < 20) ++census.red;
            if (c.red() > 120 && c.green() > 120 && c.blue() < c.red() / 2) {
                ++census.yellow;
                census.yellowX += x;
            }
        }
    }
    if (census.yellow > 0) census.yellowX /= census.yellow;
    return census;
}

// Three times the size, pixels kept sharp: the control is small for a person to look at.
void Save(const QImage& image, const std::string& name) {
    image.scaled(image.size() * 3).save(QString::fromStdString((std::filesystem::temp_directory_path() / name).string()));
}

// The scene on a framed control of the window's size, in a window of its own.
struct SceneOnControl {
    SceneOnControl() {
        control = new StaticControl(&top);
        control->setFrameStyle(QFrame::Box);
        control->setGeometry(10, 10, 276, 71);
        // A fixed seed: where a picture lands on the carousel, and how much of it shows, is drawn at random.
        SceneLinks links{{[](const std::string& folder) { return folder[0]; }, [](char) { return std::string("32G"); }},
                         [] { return true; },
                         [] { return 1u; }};
        scene = MakeProgressScene(*control, std::move(links), [this](const std::string& text) { warnings.push_back(text); });
        top.resize(300, 100);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        gl = dynamic_cast<GlProgressScene*>(scene.get());
    }

    QImage Frames(int count) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(gl->Widget()->DrawNow());
        return gl->Widget()->grabFramebuffer();
    }

    QWidget top;
    StaticControl* control = nullptr;
    std::unique_ptr<ProgressScene> scene;
    GlProgressScene* gl = nullptr;
    std::vector<std::string> warnings;
};

TEST(ProgressSceneGlTest, IdleGridIsGreenRunningGridRedAndTheDriveShowsInYellow) {
    SceneOnControl on;
    ASSERT_NE(on.gl, nullptr);
    ASSERT_NE(on.gl->Widget(), nullptr) << "no GL context";
    EXPECT_EQ(on.gl->Widget()->geometry(), on.control->contentsRect());
    EXPECT_TRUE(on.gl->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents));

    on.scene->SetDriveSet({"E:\\DCIM\\"});
    const QImage idle = on.Frames(60);
    Save(idle, "scene_idle.png");
    ASSERT_EQ(idle.size(), on.control->contentsRect().size() * on.gl->Widget()->devicePixelRatio());
    const Census atRest = Count(idle);
    EXPECT_GT(atRest.green, 200);
    // At rest no grid line is red; the few red pixels are the edges of the capacity label.
    EXPECT_LT(atRest.red, 20);
    EXPECT_EQ(idle.pixelColor(idle.width() - 1, 0), QColor(0, 0, 0));
    // The camera looks at the one drive: its letter stands in the middle.
    EXPECT_GT(atRest.yellow, 20);
    EXPECT_NEAR(atRest.yellowX, idle.width() / 2.0, idle.width() / 6.0);

    on.scene->SetRunning(true);
    on.scene->Receive(DriveActivity{4, 2});
    const QImage running = on.Frames(1);
    Save(running, "scene_run_first_frame.png");
    const Census busy = Count(running);
    EXPECT_GT(busy.red, 200);
    EXPECT_EQ(busy.green, 0);
    EXPECT_GT(busy.yellow, 20);
    EXPECT_EQ(running.pixelColor(running.width() - 1, 0), QColor(38, 0, 0));
    EXPECT_TRUE(on.warnings.empty());
}

// A `width` x `height` picture of one colour, decoded from a JPEG.
Image Decoded(int width, int height, const QColor& colour) {
    QImage plain(width, height, QImage::Format_RGB888);
    plain.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(plain.save(&buffer, "JPG", 95));
    Image decoded;
    EXPECT_TRUE(decoded.LoadFromMemory(reinterpret_cast<const uint8_t*>(jpeg.constData()), jpeg.size()));
    return decoded;
}

// A picture of one colour, as the worker hands it over: a preview decoded from a JPEG.
Image PlainPicture(const QColor& colour) { return Decoded(64, 48, colour); }

// The scene covers its control: blending leaves no pixel of the frame partly transparent, which
// would let what lies behind show through and spoil the colours wherever a light line crosses a
// yellow letter.
int CountSeeThrough(const QImage& image) {
    int seeThrough = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) seeThrough += qAlpha(image.pixel(x, y)) != 255;
    }
    return seeThrough;
}

int CountBlue(const QImage& image) {
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 100 && c.red() < c.blue() / 3 && c.green() < c.blue() / 3 ? 1 : 0;
        }
    }
    return blue;
}

// The caption's glyphs are lit white: grey to white, where the idle scene has only black and green.
int CountNeutral(const QImage& image) {
    int neutral = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            neutral += c.lightness() > 60 && std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
        }
    }
    return neutral;
}

// During a run the camera turns to each new picture, which lands on the carousel with its
// histogram; the clock rolls to its time.
TEST(ProgressSceneGlTest, PictureFliesInAndTheCameraTurnsToIt) {
    SceneOnControl on;
    ASSERT_NE(on.gl->Widget(), nullptr) << "no GL context";
    on.scene->SetDriveSet({"E:\\DCIM\\", "G:\\DCIM\\", "K:\\DCIM\\"});
    on.Frames(40);
    on.scene->MarkNewRun();
    on.scene->SetRunning(true);
    EXPECT_EQ(CountBlue(on.Frames(20)), 0);
    mkcard::PictureSpec recipe;
    const std::vector<uint8_t> jpeg = mkcard::MakeJpeg(recipe);
    Image preview;
    ASSERT_TRUE(preview.LoadFromMemory(jpeg.data(), jpeg.size()));
    on.scene->Receive(ScenePicture{preview, 64.0 / 48, 1234567000});
    on.Frames(25);
    on.scene->Receive(ScenePicture{PlainPicture(QColor(0, 0, 255)), 64.0 / 48, 1234567890});
    const QImage landed = on.Frames(30);
    Save(landed, "scene_run.png");
    EXPECT_GT(CountBlue(landed), 1000);
    EXPECT_EQ(CountSeeThrough(landed), 0);
    EXPECT_EQ(on.gl->State().Thumbnail(1).Aspect(), 64.0 / 48);
    EXPECT_EQ(on.gl->State().Clock().Shown(), 1234567890);
    on.scene->ShowCaption("FINISHED");
    const QImage captioned = on.Frames(5);
    Save(captioned, "scene_run_caption.png");
    EXPECT_EQ(CountSeeThrough(captioned), 0);
}

// Pictures come faster than frames: each is reduced to the slot's square, whatever its size or
// shape, only when a frame takes it, and of those fed between two frames only the newest of each
// slot is made, in the slot it would have had.
TEST(ProgressSceneGlTest, AFrameTakesTheNewestPictureOfEachSlotMadeToTheSlotsSquare) {
    SceneOnControl on;
    ASSERT_NE(on.gl->Widget(), nullptr) << "no GL context";
    on.scene->SetRunning(true);
    const std::pair<int, int> sizes[] = {{160, 120}, {256, 64}, {129, 128}, {64, 256}, {256, 64}};
    for (int i = 0; i < 5; ++i) {
        const auto [width, height] = sizes[i];
        on.scene->Receive(ScenePicture{Decoded(width, height, QColor(0, 0, 255)), 1 + i / 10.0, 1234567000 + i});
    }
    on.Frames(1);
    EXPECT_EQ(on.gl->State().PictureCount(), 5);
    EXPECT_DOUBLE_EQ(on.gl->State().Thumbnail(0).Aspect(), 1.4);
    EXPECT_DOUBLE_EQ(on.gl->State().Thumbnail(1).Aspect(), 1.3);
    EXPECT_GT(CountBlue(on.Frames(30)), 1000);
}

// A hidden or minimised scene draws nothing, but moves on at each tick as if it were seen: shown
// again, it shows where the run has got to. The caption shown before has gone, and the picture fed
// meanwhile has landed, its texture taken in at the first frame drawn.
TEST(ProgressSceneGlTest, AnUnseenSceneMovesOnAndShowsThePresentWhenSeenAgain) {
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "hidden");
        SceneOnControl on;
        ASSERT_NE(on.gl->Widget(), nullptr) << "no GL context";
        on.scene->SetDriveSet({"E:\\DCIM\\"});
        on.scene->SetRunning(true);
        on.Frames(3);
        on.scene->ShowCaption("AUTOSTART");
        if (minimised) {
            on.top.showMinimized();
        } else {
            on.top.hide();
        }
        const int64_t before = on.gl->State().FrameCount();
        on.scene->Receive(ScenePicture{PlainPicture(QColor(0, 0, 255)), 64.0 / 48, 1234567890});
        for (int i = 0; i < 60; ++i) on.scene->RenderFrame();
        EXPECT_EQ(on.gl->State().FrameCount(), before + 60);
        EXPECT_FALSE(on.gl->State().Caption().Active());
        EXPECT_EQ(on.gl->State().Clock().Shown(), 1234567890);

        on.top.showNormal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&on.top));
        ASSERT_TRUE(on.gl->Widget()->DrawNow());
        const QImage seen = on.gl->Widget()->grabFramebuffer();
        Save(seen, minimised ? "scene_after_minimised.png" : "scene_after_hidden.png");
        EXPECT_GT(CountBlue(seen), 1000);
    }
}

TEST(ProgressSceneGlTest, CaptionSwingsInOverTheSceneAndFades) {
    SceneOnControl on;
    ASSERT_NE(on.gl->Widget(), nullptr) << "no GL context";
    EXPECT_EQ(CountNeutral(on.Frames(3)), 0);
    on.scene->ShowCaption("AUTOSTART");
    const QImage shown = on.Frames(8);
    Save(shown, "scene_caption.png");
    EXPECT_GT(CountNeutral(shown), 500);
    EXPECT_EQ(CountNeutral(on.Frames(30)), 0);
}

// The scene words the run's end itself: a caption after copies and after a cancel, none when nothing
// was copied, whether the message blinks or waits in a box.
TEST(ProgressSceneGlTest, TheRunsEndingGivesItsCaption) {
    const struct {
        RunEnding ending;
        const char* caption;  // nullptr: none
    } rows[] = {{RunEnding::Copied, "FINISHED"}, {RunEnding::NothingCopied, nullptr}, {RunEnding::Cancelled, "CANCELED"}};
    for (const auto& row : rows) {
        for (ClosingStyle style : {ClosingStyle::MessageBox, ClosingStyle::Blink}) {
            SCOPED_TRACE(row.caption == nullptr ? "nothing copied" : row.caption);
            SceneOnControl on;
            ASSERT_NE(on.gl, nullptr);
            on.scene->Receive(ClosingMessage{row.ending, "message", style});
            SceneCaption caption = on.gl->State().Caption();
            EXPECT_EQ(caption.Active(), row.caption != nullptr);
            if (row.caption != nullptr) {
                EXPECT_EQ(caption.Step().text, row.caption);
            }
        }
    }
}

// The window's own scene on control 1048: the card's drive rises at start, the grid turns red while
// the run waits for its confirmation.
TEST_F(WindowTest, SceneShowsTheCardsDriveAndTheRun) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_confirm=1\nm_gl_time=16\n");
    InsertCard('E', 1);
    Open();
    // The surface comes with the first turn of the event loop.
    SceneWidget* widget = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (widget = m_window->findChild<SceneWidget*>()) != nullptr; }));
    EXPECT_EQ(widget->parentWidget(), m_window->Controls().Widget(ids::kScene));
    // The timer's frames come as the machine allows: each look draws one more, until the scene shows
    // what it should.
    Census atRest;
    EXPECT_TRUE(WaitFor([&] {
        atRest = Count(widget->grabFramebuffer());
        return atRest.green > 200 && atRest.yellow > 20;
    })) << atRest.green << " green, " << atRest.yellow << " yellow";
    Grab("scene_window_idle.png");
    EXPECT_TRUE(m_messages->shown.empty());

    Click(ids::kExecute);
    ASSERT_TRUE(WaitFor([this] { return Text(ids::kStatus) == BuiltInText(113); }));
    Census busy;
    QImage running;
    EXPECT_TRUE(WaitFor([&] {
        running = widget->grabFramebuffer();
        busy = Count(running);
        return busy.red > 200 && busy.green == 0;
    })) << busy.red << " red, " << busy.green << " green";
    Grab("scene_window_run.png");
    Save(running, "scene_window_run_control.png");
    ClickAbort();
    ASSERT_TRUE(WaitForRunEnd());
}

}  // namespace
}  // namespace kalvo::test
