#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kalvo {

// The threads that do the picture work of a run (turns, decode checks, thumbnails) while the worker
// copies the next files. The worker counts as one of them: while it waits for a job it runs queued
// jobs itself, so `workers` threads in all share the work and one worker runs everything on the
// worker's own thread, in order.
class PicturePool {
public:
    using Ticket = size_t;

    explicit PicturePool(int workers);
    ~PicturePool();
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    int Workers() const { return static_cast<int>(m_threads.size()) + 1; }

    // Queues `job`; jobs start in the order they were queued.
    Ticket Submit(std::function<void()> job);
    // Returns once the job of `ticket` has run (or was dropped), running queued jobs meanwhile.
    void Wait(Ticket ticket);
    // Takes the job of `ticket` off the queue when it has not started; waits for it when it has.
    void Drop(Ticket ticket);

private:
    enum class State { Queued, Running, Done };
    struct Task {
        Ticket ticket = 0;
        std::function<void()> job;
        State state = State::Queued;
    };

    void Work();
    // Runs the first queued task; called with `lock` held, returns with it held.
    bool RunOneQueued(std::unique_lock<std::mutex>& lock, Ticket preferred);
    std::shared_ptr<Task> Find(Ticket ticket) const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Task>> m_tasks;  // queued, running and finished ones not yet waited for
    Ticket m_next = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

// The number of picture threads that `text` (the value of KALVO_WORKERS) asks for: a decimal number
// from 1 to 64 and nothing else; nullopt for any other text.
std::optional<int> PictureWorkersFrom(const std::string& text);

// The number of threads for picture work: KALVO_WORKERS when it holds a number from 1 to 64, else one
// per processor core. The front ends refuse to start with another value in it.
int DefaultPictureWorkers();

}  // namespace kalvo
