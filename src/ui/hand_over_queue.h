#pragma once

#include <QEvent>
#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace kalvo {

// Carries calls from another thread to the user interface thread through Qt's event queue, in the
// order they were posted (also among the events posted to other objects of that thread). Lives on
// the user interface thread; Post and PostAndWait are for the other threads.
//
// Qt orders a posted event before its delivery with locks of its own, which ThreadSanitizer does not
// see in a Qt built without it. Each call is therefore marked for it, released as it is posted and
// acquired before it runs, so that what it reports about the two threads is real.
class HandOverQueue : public QObject {
public:
    // On the thread of `uiObject`.
    explicit HandOverQueue(const QObject& uiObject);

    // Runs `call` on the user interface thread later; `call` holds its own copies of what it needs.
    template <typename Call>
    void Post(Call call) {
        Send(std::make_unique<CallEvent<Call>>(std::move(call)));
    }

    // Runs `call` on the user interface thread and returns its result once it has run there.
    template <typename Call>
    auto PostAndWait(Call call);

protected:
    bool event(QEvent* event) override;

private:
    class Event : public QEvent {
    public:
        Event();
        virtual void Run() = 0;
    };

    template <typename Call>
    class CallEvent final : public Event {
    public:
        explicit CallEvent(Call call) : m_call(std::move(call)) {}
        void Run() override { m_call(); }

    private:
        Call m_call;
    };

    // What the poster of a call waits for.
    class Done {
    public:
        void Signal();
        void Wait();

    private:
        std::mutex m_mutex;
        std::condition_variable m_signalled;
        bool m_done = false;
    };

    void Send(std::unique_ptr<Event> event);
};

template <typename Call>
auto HandOverQueue::PostAndWait(Call call) {
    using Result = decltype(call());
    Done done;
    if constexpr (std::is_void_v<Result>) {
        Post([&call, &done] {
            call();
            done.Signal();
        });
        done.Wait();
    } else {
        Result result{};
        Post([&call, &done, &result] {
            result = call();
            done.Signal();
        });
        done.Wait();
        return result;
    }
}

}  // namespace kalvo
