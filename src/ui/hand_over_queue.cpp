#include "ui/hand_over_queue.h"

#include <QCoreApplication>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define KALVO_MARK_HAND_OVERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#include <sanitizer/tsan_interface.h>
#define KALVO_MARK_HAND_OVERS 1
#endif
#endif

namespace kalvo {

namespace {

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Everything the posting thread did before MarkPosted happens before what the user interface thread
// does after MarkReceived for the same event.
void MarkPosted([[maybe_unused]] void* event) {
#ifdef KALVO_MARK_HAND_OVERS
    __tsan_release(event);
#endif
}

void MarkReceived([[maybe_unused]] void* event) {
#ifdef KALVO_MARK_HAND_OVERS
    __tsan_acquire(event);
#endif
}

}  // namespace

HandOverQueue::HandOverQueue(const QObject& uiObject) { moveToThread(uiObject.thread()); }

HandOverQueue::Event::Event() : QEvent(kCallEvent) {}

// The event is whole before it is marked; Qt deletes it after it has run, on the user interface thread.
void HandOverQueue::Send(std::unique_ptr<Event> event) {
    MarkPosted(event.get());
    QCoreApplication::postEvent(this, event.release());
}

// Marked before anything of the event is read, its type too; Qt's own events are marked in vain.
bool HandOverQueue::event(QEvent* event) {
    MarkReceived(event);
    if (event->type() != kCallEvent) return QObject::event(event);
    static_cast<Event*>(event)->Run();
    return true;
}

// Notified under the lock: the waiter may end, and its Done with it, as soon as it sees m_done.
void HandOverQueue::Done::Signal() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
    m_signalled.notify_one();
}

void HandOverQueue::Done::Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_signalled.wait(lock, [this] { return m_done; });
}

}  // namespace kalvo
