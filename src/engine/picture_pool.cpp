/*
 * Runs queued jobs on a set of threads plus whichever thread calls Wait, which helps out while its
 * own job is unfinished. Submit appends a task, RunOneQueued takes it from Queued through Running
 * to Done, and Wait or Drop removes it from the list. One mutex guards the tasks, their states and
 * the stop flag; the jobs themselves run with it released.
 */
#include "engine/picture_pool.h"

#include <algorithm>
#include <utility>

#include "platform/system_info.h"

namespace kalvo {
namespace {

constexpr int kMostWorkers = 64;

}  // namespace

PicturePool::PicturePool(int workers) {
    // One thread fewer than asked for, since the waiting caller makes up the number: 4 gives 3
    // threads, 1 gives none and jobs then run inside Wait.
    const int threads = std::clamp(workers, 1, kMostWorkers) - 1;
    for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { Work(); });
}

PicturePool::~PicturePool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

PicturePool::Ticket PicturePool::Submit(std::function<void()> job) {
    Ticket ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ticket = m_next++;
        auto task = std::make_shared<Task>();
        task->ticket = ticket;
        task->job = std::move(job);
        m_tasks.push_back(std::move(task));
    }
    // Idle threads and callers waiting for a finished job share this condition variable, so waking
    // just one could reach the wrong one.
    m_changed.notify_all();
    return ticket;
}

std::shared_ptr<PicturePool::Task> PicturePool::Find(Ticket ticket) const {
    for (const auto& task : m_tasks) {
        if (task->ticket == ticket) return task;
    }
    return nullptr;
}

void PicturePool::Wait(Ticket ticket) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        std::shared_ptr<Task> task = Find(ticket);
        if (!task || task->state == State::Done) break;
        // The awaited job first, so that the oldest file is finished soonest; then any other.
        if (!RunOneQueued(lock, ticket)) m_changed.wait(lock);
    }
    std::erase_if(m_tasks, [ticket](const auto& task) { return task->ticket == ticket; });
}

void PicturePool::Drop(Ticket ticket) {
    std::unique_lock<std::mutex> lock(m_mutex);
    std::shared_ptr<Task> task = Find(ticket);
    // Once marked Done under the lock, a queued job can no longer be picked up; a running one is
    // waited for below.
    if (task && task->state == State::Queued) task->state = State::Done;
    m_changed.wait(lock, [&] { return !task || task->state == State::Done; });
    std::erase_if(m_tasks, [ticket](const auto& t) { return t->ticket == ticket; });
}

bool PicturePool::RunOneQueued(std::unique_lock<std::mutex>& lock, Ticket preferred) {
    std::shared_ptr<Task> task = Find(preferred);
    if (!task || task->state != State::Queued) {
        auto queued = std::find_if(m_tasks.begin(), m_tasks.end(),
                                   [](const auto& t) { return t->state == State::Queued; });
        if (queued == m_tasks.end()) return false;
        task = *queued;
    }
    // Claimed before the lock is released, so that no other thread picks the same task.
    task->state = State::Running;
    lock.unlock();
    task->job();
    lock.lock();
    task->state = State::Done;
    task->job = nullptr;
    m_changed.notify_all();
    return true;
}

void PicturePool::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        // No task carries m_next yet, so nothing is preferred and the first queued task is taken.
        if (!RunOneQueued(lock, m_next)) m_changed.wait(lock);
    }
}

std::optional<int> PictureWorkersFrom(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int number = 0;
    for (char c : text) {
        // Past the largest number the text cannot come back into range, and must not overflow.
        if (c < '0' || c > '9' || number > kMostWorkers) return std::nullopt;
        // "640" grows to 640 and fails the range check after the loop; "6400" is refused at its
        // last digit.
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
