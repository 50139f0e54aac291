// One frame of the progress scene at the size of the window's control 1048, on the display's GL (the
// Mesa software renderer under bench/run.sh's private X server): three drive markers at rest, one of
// them flashing, two pictures on the carousel, the clock panel and a caption. The caption is shown
// again before every frame, so that every timed frame draws it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>
#include <string>

#include "app/program_start.h"
#include "engine/pictures/scene_picture.h"
#include "mkcard/mkcard.h"
#include "platform/image.h"
#include "platform/process_folder.h"
#include "platform/system_info.h"
#include "scene/gl_progress_scene.h"
#include "scene/scene_widget.h"
#include "ui/dialog_builder.h"
#include "ui/main_window_ids.h"
#include "ui/static_control.h"

namespace {

constexpr int kMainTemplate = 102;

kalvo::Image MadePicture(uint32_t seed) {
    kalvo::mkcard::PictureSpec recipe;
    recipe.width = 640;
    recipe.height = 480;
    recipe.seed = seed;
    const std::vector<uint8_t> jpeg = kalvo::mkcard::MakeJpeg(recipe);
    kalvo::Image preview;
    preview.SetJpegScale(8);
    preview.LoadFromMemory(jpeg.data(), jpeg.size());
    kalvo::Image picture;
    kalvo::MakeScenePicture(preview, picture);
    return picture;
}

void BM_SceneFrame(benchmark::State& state) {
    kalvo::ProgramStart start(kalvo::ProgramFolder());
    start.LoadLanguage();
    QDialog host;
    kalvo::DialogControls controls = kalvo::DialogBuilder().Build(*start.Resources().Dialog(kMainTemplate), host);
    kalvo::StaticControl* control = controls.Static(kalvo::ids::kScene);
    if (control == nullptr) {
        state.SkipWithError("the main template has no control 1048");
        return;
    }
    // A fixed seed, so that every run times the same frames.
    kalvo::SceneLinks links{{[](const std::string& folder) { return folder[0]; }, [](char) { return std::string("32G"); }},
                            [] { return true; },
                            [] { return 1u; }};
    std::string failure = "no GL context";
    kalvo::GlProgressScene scene(control, std::move(links), [&failure](const std::string& text) { failure = text; });
    host.show();
    if (!QTest::qWaitForWindowExposed(&host) || scene.Widget() == nullptr || !scene.Widget()->DrawNow()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    scene.SetDriveSet({"E:/DCIM/", "G:/DCIM/", "K:/DCIM/"});
    scene.MarkNewRun();
    scene.SetRunning(true);
    scene.Receive(kalvo::DriveActivity{6, 2});
    for (uint32_t seed : {1u, 2u}) {
        scene.Receive(kalvo::ScenePicture{MadePicture(seed), 4.0 / 3, kalvo::CurrentTime() - 86400 * seed});
        for (int i = 0; i < 40; ++i) scene.Widget()->DrawNow();
    }
    state.counters["width"] = scene.Widget()->width();
    state.counters["height"] = scene.Widget()->height();
    for (auto _ : state) {
        scene.ShowCaption("FINISHED");
        scene.Widget()->DrawNow();
    }
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
