#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/file_in_flight.h"
#include "engine/picture_pool.h"

namespace kalvo {

class EntryCopier;
class RunContext;

// The copy loop of a run: copies the next files while earlier ones are worked on by the picture pool,
// and finishes (names, reports) each file in file order once its work is done, with a few files in
// flight at most. A file whose names could meet those of a file still in flight waits until that one
// is finished, so every collision is decided on what the files before it left, as one by one.
class CopyLoop {
public:
    CopyLoop(EntryCopier& copier, RunContext& context, int workers);
    ~CopyLoop();
    CopyLoop(const CopyLoop&) = delete;
    CopyLoop& operator=(const CopyLoop&) = delete;

    // Handles the first `count` entries; returns how many were handled before cancel stopped it.
    size_t Run(size_t count);

private:
    bool MayStart(size_t index) const;
    void Start(size_t index);
    // Drops the files in flight: their queued work is skipped, running work is awaited, and their
    // pending copies are removed. None of them was named or reported, and no source was touched.
    void DropAll();

    EntryCopier& m_copier;
    RunContext& m_context;
    PicturePool m_pool;
    size_t m_window;
    std::deque<std::unique_ptr<FileInFlight>> m_in_flight;
};

// True when a name of one list and a name of the other could be the same file or serial variants of
// one name: the part before the extension of one starts with that of the other, without regard to
// case (a destination may be a case-blind card or share).
bool NamesMayMeet(const std::vector<std::string>& ours, const std::vector<std::string>& theirs);

}  // namespace kalvo
