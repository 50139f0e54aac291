// The picture work on full-size camera pictures: thumbnails as the copy worker writes them (rule 0,
// width 128), and the JPEG decode at one eighth against the full decode. The pictures are named in
// KALVO_BENCH_PICTURES (one path a line); thumbnails go to KALVO_BENCH_OUT. Each iteration handles
// every picture, so the time per picture is the reported time divided by their number.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/import_settings.h"
#include "engine/import_stats.h"
#include "engine/thumbnail_writer.h"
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
    settings.thumb_method = 0;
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

void BM_DecodeEighth(benchmark::State& state) { Decode(state, 8); }
void BM_DecodeFull(benchmark::State& state) { Decode(state, 1); }

}  // namespace

BENCHMARK(BM_ThumbnailRule0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DecodeEighth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DecodeFull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
