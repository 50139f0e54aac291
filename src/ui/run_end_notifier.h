#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/desktop_notifier.h"

namespace kalvo {

// Tells the desktop that a run ended without the user interface thread waiting for the notification
// service: each notification is sent from a thread of the notifier's, on a connection of its own,
// and waits there for the service at most the notification's bound. One at a time, in turn. Going,
// the notifier drops those not sent yet and waits for the one under way, which uses nothing else.
class RunEndNotifier {
public:
    RunEndNotifier() = default;
    ~RunEndNotifier();
    RunEndNotifier(const RunEndNotifier&) = delete;
    RunEndNotifier& operator=(const RunEndNotifier&) = delete;

    // The run's summary line; nothing is sent for an empty one.
    void Notify(const std::string& summary);

private:
    struct Send {
        DesktopNotifier notifier;
        DesktopNotification notification;
    };

    void SendInTurn();

    std::mutex m_lock;
    std::condition_variable m_waiting;
    std::deque<Send> m_sends;  // under m_lock
    bool m_going = false;      // under m_lock
    std::thread m_thread;      // started with the first notification
};

}  // namespace kalvo
