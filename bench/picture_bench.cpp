// The picture work on full-size camera pictures: thumbnails as the copy worker writes them (rule 0,
// width 128), the JPEG decode at one eighth against the full decode, and the scene's picture. The pictures are named in
// KALVO_BENCH_PICTURES (one path a line); thumbnails go to KALVO_BENCH_OUT. Each iteration handles
// every picture, so the time per picture is the reported time divided by their number.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/pictures/scene_picture.h"
#include "engine/pictures/thumbnail_writer.h"
#include "platform/image.h"

namespace {

std::vector<std::string> Pictures() {
    std::vector<std::string> paths;
    const char* list = std::getenv("KALVO_BENCH_PICTURES");
    if (list == nullptr) return paths;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) paths.push_back(line);
    }
    return paths;
}

const std::vector<std::string>& AllPictures() {
    static const std::vector<std::string> paths = Pictures();
    return paths;
}

void BM_ThumbnailRule0(benchmark::State& state) {
    const char* out = std::getenv("KALVO_BENCH_OUT");
    if (AllPictures().empty() || out == nullptr) return state.SkipWithError("KALVO_BENCH_PICTURES/OUT not set");
    kalvo::ImportSettings settings;
    settings.thumb_method = kalvo::ThumbMethod::FixedWidth;
    settings.thumbwidth = 128;
    const kalvo::Sleeper noWait = [](std::chrono::milliseconds) {};
    for (auto _ : state) {
        int index = 0;
        for (const std::string& path : AllPictures()) {
            std::string reason;
            const std::string thumb = std::string(out) + "/" + std::to_string(index++) + ".jpg";
            if (kalvo::WriteThumbnail(path, thumb, -1, settings, kalvo::ClaimMode::Replace, noWait, reason) !=
                kalvo::ThumbnailResult::Written)
                return state.SkipWithError(("a thumbnail failed: " + reason).c_str());
        }
    }
}

void Decode(benchmark::State& state, int scale) {
    if (AllPictures().empty()) return state.SkipWithError("KALVO_BENCH_PICTURES not set");
    for (auto _ : state) {
        for (const std::string& path : AllPictures()) {
            kalvo::Image image;
            image.SetJpegScale(scale);
            if (!image.Load(path)) return state.SkipWithError("a picture did not decode");
            benchmark::DoNotOptimize(image.Pixels().data());
        }
    }
}

// The scene's picture of one copy, from its decode at one eighth as the preview thread has it: squared
// to 128 x 128 and sharpened. Per picture.
void BM_ScenePicture(benchmark::State& state) {
    if (AllPictures().empty()) return state.SkipWithError("KALVO_BENCH_PICTURES not set");
    kalvo::Image preview;
    preview.SetJpegScale(8);
    if (!preview.Load(AllPictures().front())) return state.SkipWithError("the picture did not decode");
    for (auto _ : state) {
        kalvo::Image picture;
        if (!kalvo::MakeScenePicture(preview, picture)) return state.SkipWithError("no scene picture");
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
}

void BM_DecodeEighth(benchmark::State& state) { Decode(state, 8); }
void BM_DecodeFull(benchmark::State& state) { Decode(state, 1); }

}  // namespace

BENCHMARK(BM_ThumbnailRule0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DecodeEighth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DecodeFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ScenePicture)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
