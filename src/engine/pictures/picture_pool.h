#pragma once

#include <optional>
#include <string>

#include "engine/pictures/job_threads.h"

namespace kalvo {

// The threads that do the picture work of a run (turns, decode checks, thumbnails), one per worker,
// while the copy stream reads the card and the run's worker names and reports the finished files. The
// oldest queued job starts first, so the files are done about in the order they are finished.
class PicturePool : public JobThreads {
public:
    explicit PicturePool(int workers);

};

// The number of picture threads that `text` (the value of KALVO_WORKERS) asks for: a decimal number
// from 1 to 64 and nothing else; nullopt for any other text.
std::optional<int> PictureWorkersFrom(const std::string& text);

// The number of threads for picture work: KALVO_WORKERS when it holds a number from 1 to 64, else one
// per processor core. The front ends refuse to start with another value in it.
int DefaultPictureWorkers();

}  // namespace kalvo
