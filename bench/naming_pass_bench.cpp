// The naming pass over a whole card, next to the least any reader of the same files must do.
// The card is the folder named by KALVO_BENCH_CARD (its DCIM folder); bench/run.sh makes it. With
// KALVO_BENCH_MIXED_CARD naming a card of JPEG, CR3 and MP4 files (mkcard --mixed), the pass with
// the media information setting on runs over it too.

#include "engine/collect/file_collection.h"
#include "engine/model/file_list.h"
#include "engine/naming/naming_pass.h"
#include "platform/system_info.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

namespace {

std::string CardFolder(const char* variable = "KALVO_BENCH_CARD") {
    const char* folder = std::getenv(variable);
    if (folder == nullptr || *folder == '\0') return {};
    std::string text = folder;
    if (text.back() != '/') text += '/';
    return text;
}

// Collected once per benchmark: collection is not part of what is measured.
bool CollectCard(kalvo::FileList& list, benchmark::State& state, const char* variable = "KALVO_BENCH_CARD",
                 const kalvo::StringList& extensions = {"JPG", "JPEG", "AVI", "MOV"}) {
    const std::string folder = CardFolder(variable);
    if (folder.empty()) {
        state.SkipWithError((std::string(variable) + " does not name a card's DCIM folder").c_str());
        return false;
    }
    std::atomic<bool> cancel{false};
    list.SetExtensionList(extensions);
    kalvo::CollectFromFolderList(list, kalvo::StringList{folder}, [](const std::string&) {}, cancel);
    if (list.Count() == 0) {
        state.SkipWithError(("no files below " + folder).c_str());
        return false;
    }
    return true;
}

void RunPasses(benchmark::State& state, const kalvo::FileList& collected, kalvo::MediaInfo mediaInfo) {
    const kalvo::NamePatterns patterns{"%y%m%d_%H%M%S", "%y%m%d_%H%M%S", "/tmp/out/%Y%m/", "/tmp/out/%Y%m/thumb/"};
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        state.PauseTiming();
        kalvo::FileList list = collected;
        state.ResumeTiming();
        kalvo::RunNamingPass(list, patterns, [](const std::string&, int, int) {},
                             kalvo::ExtensionCase::Unchanged, 1, kalvo::CurrentTime(), cancel,
                             mediaInfo);
        benchmark::DoNotOptimize(list.Entry(0).shootingTime);
    }
    state.counters["files"] = static_cast<double>(collected.Count());
}

void BM_NamingPass(benchmark::State& state) {
    kalvo::FileList collected;
    if (!CollectCard(collected, state)) return;
    RunPasses(state, collected, kalvo::MediaInfo::Off);
}

// JPEGs, CR3 files beside them and MP4 movies, each named from its own metadata, pairs joined.
void BM_NamingPassMediaInfo(benchmark::State& state) {
    kalvo::FileList collected;
    if (!CollectCard(collected, state, "KALVO_BENCH_MIXED_CARD", {"JPG", "CR3", "MP4"})) return;
    RunPasses(state, collected, kalvo::MediaInfo::On);
}

// The floor: open each file, read what a header reader might need (64 KiB), close. POSIX calls
// directly, so that nothing but the kernel's work is on the clock.
void BM_PlainRead64k(benchmark::State& state) {
    kalvo::FileList collected;
    if (!CollectCard(collected, state)) return;
    std::vector<std::string> paths;
    for (size_t i = 0; i < collected.Count(); ++i) paths.push_back(collected.Entry(i).SourcePath());
    static std::array<char, 64 * 1024> buffer;
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& path : paths) {
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            const ssize_t got = read(fd, buffer.data(), buffer.size());
            total += got > 0 ? static_cast<size_t>(got) : 0;
            close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["files"] = static_cast<double>(paths.size());
}

BENCHMARK(BM_NamingPass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NamingPassMediaInfo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead64k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
