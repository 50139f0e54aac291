#include "engine/pictures/picture_pool.h"

#include <algorithm>

#include "platform/system_info.h"

namespace kalvo {
namespace {

constexpr int kMostWorkers = 64;

}  // namespace

PicturePool::PicturePool(int workers) : JobThreads(std::clamp(workers, 1, kMostWorkers)) {}

std::optional<int> PictureWorkersFrom(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int number = 0;
    for (char c : text) {
        // Past the largest number the text cannot come back into range, and must not overflow.
        if (c < '0' || c > '9' || number > kMostWorkers) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > kMostWorkers) return std::nullopt;
    return number;
}

int DefaultPictureWorkers() {
    return PictureWorkersFrom(EnvironmentValue("KALVO_WORKERS"))
        .value_or(std::clamp(ProcessorCount(), 1, kMostWorkers));
}

}  // namespace kalvo
