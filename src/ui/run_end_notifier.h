#pragma once

#include <QThreadPool>

#include <string>

namespace kalvo {

// Tells the desktop that a run ended without the user interface thread waiting for the notification
// service: each notification is sent from a thread of the notifier's, on a connection of its own,
// and waits there for the service at most the notification's bound. One at a time, in turn. Going,
// the notifier drops those not sent yet and waits for the one under way, which uses nothing else.
class RunEndNotifier {
public:
    RunEndNotifier();
    ~RunEndNotifier();
    RunEndNotifier(const RunEndNotifier&) = delete;
    RunEndNotifier& operator=(const RunEndNotifier&) = delete;

    // The run's summary line; nothing is sent for an empty one.
    void Notify(const std::string& summary);

private:
    QThreadPool m_pool;
};

}  // namespace kalvo
