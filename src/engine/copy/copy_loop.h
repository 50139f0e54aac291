#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/copy/copy_job.h"
#include "engine/copy/file_in_flight.h"
#include "engine/pictures/job_threads.h"
#include "engine/pictures/picture_pool.h"

namespace kalvo {

class EntryCopier;

// The copy loop of a run, in four streams. The worker decides each file's collision in file order
// and hands its copy to the copy stream, which reads the card as fast as it gives, ahead of the
// picture work and never running any; where copies are checked, the check threads read each one back
// once it is made; the picture pool works on each copy once it is made and checked; the worker
// finishes (names, reports) each file in file order once its work is done. The copies run ahead as
// far as the run's CopyWindow lets them. A file whose names could meet those of a file still in
// flight waits until that one is finished, so every collision is decided on what the files before it
// left, as one by one.
class CopyLoop {
public:
    static constexpr int kCheckThreads = 4;

    CopyLoop(EntryCopier& copier, CopyJob& job);
    ~CopyLoop();
    CopyLoop(const CopyLoop&) = delete;
    CopyLoop& operator=(const CopyLoop&) = delete;

    // Handles the first `count` entries; returns how many were handled before cancel stopped it.
    size_t Run(size_t count);

private:
    bool HasRoom(size_t index) const;
    bool MayStart(size_t index) const;
    void Start(size_t index);
    // On the copy stream: makes the file's copy and queues its check or else its picture work, after
    // which its backups are copied from it.
    void Copy(FileInFlight& file);
    // On a check thread: reads the file's library copy back and queues its picture work.
    void Check(FileInFlight& file);
    void QueueWork(FileInFlight& file);
    // Returns once the file's copy, check and picture work are done.
    void Await(FileInFlight& file);
    // Drops the files in flight: their queued copies and work are skipped, running ones are awaited,
    // and their pending copies are removed. None of them was named or reported, and no source was
    // touched.
    void DropAll();

    EntryCopier& m_copier;
    CopyJob& m_job;
    const CopyWindow m_window;
    PicturePool m_pool;
    // One thread: a card gives its bytes fastest when they are asked for one file after another.
    JobThreads m_copies{1};
    // Reading a copy back waits for its flush and then for the disk, while the card could give the next
    // file: copies are checked beside the copy stream, several at once, whose flushes the file system
    // can commit together.
    JobThreads m_checks{kCheckThreads};
    std::deque<std::unique_ptr<FileInFlight>> m_in_flight;
    uint64_t m_bytes_in_flight = 0;
};

// True when a name of one list and a name of the other could be the same file or serial variants of
// one name: the part before the extension of one starts with that of the other, without regard to
// case (a destination may be a case-blind card or share).
bool NamesMayMeet(const std::vector<std::string>& ours, const std::vector<std::string>& theirs);

}  // namespace kalvo
