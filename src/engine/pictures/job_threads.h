#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kalvo {

// Threads of their own that run queued jobs, started in the order they were queued. Whoever queued a
// job waits for it or drops it by its ticket, and never runs it itself: a thread that waits stays free
// for what it waits for. Jobs may be queued, awaited and dropped from any thread.
class JobThreads {
public:
    using Ticket = size_t;

    explicit JobThreads(int threads);
    ~JobThreads();
    JobThreads(const JobThreads&) = delete;
    JobThreads& operator=(const JobThreads&) = delete;

    int Threads() const { return static_cast<int>(m_threads.size()); }

    Ticket Submit(std::function<void()> job);
    // Returns once the job of `ticket` has run (or was dropped).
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
    std::shared_ptr<Task> Find(Ticket ticket) const;
    // Waits until the task of `ticket` is done and forgets it; called with `lock` held.
    void AwaitAndForget(std::unique_lock<std::mutex>& lock, Ticket ticket);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Task>> m_tasks;  // queued, running and finished ones not yet waited for
    Ticket m_next = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace kalvo
