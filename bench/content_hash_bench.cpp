// The hash a checked copy takes of its source as the bytes pass: XXH3-128 over every file of a card,
// in the blocks of the copy, with the bytes already in memory, so that only the hash is timed. The
// card is the folder named by KALVO_BENCH_CARD; bench/run.sh sets it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/content_hasher.h"

namespace {

std::vector<std::vector<uint8_t>> CardFiles(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> files;
    const char* folder = std::getenv("KALVO_BENCH_CARD");
    if (folder == nullptr || *folder == '\0') {
        state.SkipWithError("KALVO_BENCH_CARD does not name a card's folder");
        return files;
    }
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (files.empty()) state.SkipWithError("no files on the card");
    return files;
}

void BM_HashCard(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> files = CardFiles(state);
    constexpr size_t kBlock = size_t{1} << 20;  // as PendingCopy copies
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::vector<uint8_t>& file : files) {
            kalvo::ContentHasher hasher;
            for (size_t at = 0; at < file.size(); at += kBlock)
                hasher.Add(file.data() + at, std::min(kBlock, file.size() - at));
            benchmark::DoNotOptimize(hasher.Digest());
            bytes += file.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_HashCard)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same number of bytes through one block of 1 MiB, which stays in the processor's cache, as the
// block a copy hashes between its read and its write does: the bytes come from memory for the copy
// anyway, and this is what the hash adds.
void BM_HashInCache(benchmark::State& state) {
    size_t total = 0;
    for (const std::vector<uint8_t>& file : CardFiles(state)) total += file.size();
    constexpr size_t kBlock = size_t{1} << 20;
    const std::vector<uint8_t> block(kBlock, 0x5a);
    for (auto _ : state) {
        kalvo::ContentHasher hasher;
        for (size_t at = 0; at < total; at += kBlock) hasher.Add(block.data(), std::min(kBlock, total - at));
        benchmark::DoNotOptimize(hasher.Digest());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_HashInCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
