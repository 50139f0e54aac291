/*
 * Each thread sleeps until a job is queued, runs it with the mutex released and marks it Done.
 * Submit hands out rising tickets, and a task stays in the list until Wait or Drop erases it. The
 * mutex guards the list, the states and the stop flag; one condition variable announces new jobs,
 * finished jobs and the stop.
 */
#include "engine/pictures/job_threads.h"

#include <algorithm>
#include <utility>

namespace kalvo {

JobThreads::JobThreads(int threads) {
    // At least one thread, even for 0 or less: waiters never run jobs, so without a thread Wait
    // would block forever.
    for (int i = 0; i < std::max(threads, 1); ++i) m_threads.emplace_back([this] { Work(); });
}

JobThreads::~JobThreads() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

JobThreads::Ticket JobThreads::Submit(std::function<void()> job) {
    Ticket ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ticket = m_next++;
        auto task = std::make_shared<Task>();
        task->ticket = ticket;
        task->job = std::move(job);
        m_tasks.push_back(std::move(task));
    }
    m_changed.notify_all();
    return ticket;
}

std::shared_ptr<JobThreads::Task> JobThreads::Find(Ticket ticket) const {
    for (const auto& task : m_tasks) {
        if (task->ticket == ticket) return task;
    }
    return nullptr;
}

void JobThreads::Wait(Ticket ticket) {
    std::unique_lock<std::mutex> lock(m_mutex);
    AwaitAndForget(lock, ticket);
}

void JobThreads::Drop(Ticket ticket) {
    std::unique_lock<std::mutex> lock(m_mutex);
    std::shared_ptr<Task> task = Find(ticket);
    if (task && task->state == State::Queued) task->state = State::Done;
    AwaitAndForget(lock, ticket);
}

void JobThreads::AwaitAndForget(std::unique_lock<std::mutex>& lock, Ticket ticket) {
    // Holding the pointer keeps the state readable even if another caller erases the entry
    // meanwhile; an unknown ticket gives null and returns at once.
    std::shared_ptr<Task> task = Find(ticket);
    m_changed.wait(lock, [&task] { return !task || task->state == State::Done; });
    std::erase_if(m_tasks, [ticket](const auto& t) { return t->ticket == ticket; });
}

void JobThreads::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        std::shared_ptr<Task> task;
        // The predicate also picks the task, under the same lock that marks it Running, so two
        // threads cannot take one job.
        m_changed.wait(lock, [this, &task] {
            auto queued = std::find_if(m_tasks.begin(), m_tasks.end(),
                                       [](const auto& t) { return t->state == State::Queued; });
            if (queued != m_tasks.end()) task = *queued;
            return task || m_stop;
        });
        // Jobs still queued at the end are never run: their owner is gone.
        if (m_stop) return;
        task->state = State::Running;
        lock.unlock();
        task->job();
        lock.lock();
        task->state = State::Done;
        // Frees what the job captured now, though the task itself stays until its ticket is
        // collected.
        task->job = nullptr;
        m_changed.notify_all();
    }
}

}  // namespace kalvo
