/*
 * Queues run summaries and sends them one after another on a thread that the first one starts. The
 * mutex guards the queue and the going flag, and the condition variable wakes the thread for
 * either.
 */
#include "ui/run_end_notifier.h"

#include <utility>

#include "app/run_notification.h"

namespace kalvo {

RunEndNotifier::~RunEndNotifier() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_going = true;
        m_sends.clear();
    }
    m_waiting.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

// The notifier is made here, where the session's address is read, and sends on the thread.
void RunEndNotifier::Notify(const std::string& summary) {
    if (summary.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sends.push_back({DesktopNotifier(), RunEndNotification(summary)});
    }
    m_waiting.notify_one();
    if (!m_thread.joinable()) m_thread = std::thread([this] { SendInTurn(); });
}

void RunEndNotifier::SendInTurn() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_waiting.wait(lock, [this] { return m_going || !m_sends.empty(); });
        if (m_going) return;
        Send send = std::move(m_sends.front());
        m_sends.pop_front();
        // Unlocked while sending, so that Notify can queue another summary without waiting for the
        // service.
        lock.unlock();
        send.notifier.Notify(send.notification);
        lock.lock();
    }
}

}  // namespace kalvo
