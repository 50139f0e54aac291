#include "platform/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sleeper.h"

namespace kalvo {

namespace {

// What the handler reaches: only what is safe to touch from a signal handler.
const StopSignals* g_owner = nullptr;
std::atomic<bool>* g_cancel = nullptr;
int g_wakeFd = -1;
volatile sig_atomic_t g_caught = 0;

static_assert(std::atomic<bool>::is_always_lock_free, "the handler sets the flag");

void OnStopSignal(int signal) {
    const int savedErrno = errno;
    g_caught = g_caught + 1;
    if (g_caught > 1) _exit(128 + signal);
    if (g_cancel != nullptr) g_cancel->store(true);
    const char byte = 1;
    // A full pipe is readable already.
    [[maybe_unused]] const ssize_t written = write(g_wakeFd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(std::atomic<bool>* cancel) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_read = ends[0];
        m_write = ends[1];
    }
    g_owner = this;
    g_cancel = cancel;
    g_wakeFd = m_write;
    g_caught = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Calls that were interrupted go on, so that a write of the run's report is not cut short; a wait
    // that must end on the signal watches Fd() instead.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &m_replaced[i]);
}

StopSignals::~StopSignals() {
    if (g_owner == this) {
        for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &m_replaced[i], nullptr);
        g_owner = nullptr;
        g_cancel = nullptr;
        g_wakeFd = -1;
    }
    if (m_read >= 0) close(m_read);
    if (m_write >= 0) close(m_write);
}

bool StopSignals::Take() {
    bool came = false;
    char bytes[16];
    while (m_read >= 0 && read(m_read, bytes, sizeof bytes) > 0) came = true;
    return came;
}

bool StopSignals::WaitFor(std::chrono::milliseconds duration) const {
    if (m_read < 0) {
        SleepOnThisThread(duration);
        return false;
    }
    pollfd watched{m_read, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(duration.count()));
    return ready > 0 && (watched.revents & POLLIN) != 0;
}

}  // namespace kalvo
