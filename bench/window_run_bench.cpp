// The window's user interface thread during a run: how long it went at most without turning its event
// loop. The window starts as the kalvo program starts it, with the command line given here (a run
// with -autoexec -autoquit on closes it again), while a 1 ms timer notes every turn of the loop.
// bench/run.sh starts it on a private X server and reads the key=value lines it prints at the end.

#include <QApplication>
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "platform/process_folder.h"
#include "platform/system_info.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times every event the application hands to an object on this thread, so that a long stretch can be
// put down to what was being handled. Only the outermost deliveries count: a modal box's own loop
// would otherwise be charged to the event that opened it and again to each event inside it.
class TimedApplication : public QApplication {
public:
    TimedApplication(int& argc, char** argv, Clock::time_point begin) : QApplication(argc, argv), m_begin(begin) {}

    // From here on: the window's construction and start-up are not part of the run's loop.
    void Arm() { m_armed = true; }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!m_armed || m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        const char* receiverClass = receiver->metaObject()->className();
        ++m_depth;
        const Clock::time_point from = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        const double took = MsBetween(from, Clock::now());
        --m_depth;
        if (took > m_slowest) {
            m_slowest = took;
            m_slowestAt = MsBetween(m_begin, from);
            const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
            m_slowestWhat = std::string(typeName != nullptr ? typeName : "?") + ":" + receiverClass;
        }
        return handled;
    }

    void Print() const {
        std::printf("slowest_event_ms=%.1f\n", m_slowest);
        std::printf("slowest_event_at_ms=%.1f\n", m_slowestAt);
        std::printf("slowest_event=%s\n", m_slowestWhat.c_str());
    }

private:
    Clock::time_point m_begin;
    bool m_armed = false;
    int m_depth = 0;
    double m_slowest = 0;
    double m_slowestAt = 0;
    std::string m_slowestWhat;
};

// A message box would wait for a click that never comes; a measured run must show none, so each one
// is printed and counted instead.
class PrintedMessages : public kalvo::MessagePresenter {
public:
    explicit PrintedMessages(int& count) : m_count(count) {}
    void Show(const std::string& text, kalvo::MessageIcon, const std::string& = {}) override {
        ++m_count;
        std::fprintf(stderr, "window_run_bench: message box: %s\n", text.c_str());
    }

private:
    int& m_count;
};

// The turns of the loop as a 1 ms timer sees them. The first turn is kept apart: it carries the
// window's first paint, which belongs to its start rather than to the run.
class LoopWatch {
public:
    LoopWatch(Clock::time_point begin, kalvo::MainWindow& window) : m_begin(begin), m_window(window) {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Turn(); });
        m_last = Clock::now();
        m_lastCpu = ThreadCpuMs();
        m_loopStart = m_last;
        m_timer.start(1);
    }

    void Print() const {
        const Clock::time_point end = Clock::now();
        std::printf("start_ms=%.1f\n", MsBetween(m_begin, m_loopStart));
        std::printf("first_turn_ms=%.1f\n", m_firstTurn);
        std::printf("busiest_ms=%.1f\n", m_busiest);
        std::printf("busiest_cpu_ms=%.1f\n", m_busiestCpu);
        std::printf("busiest_at_ms=%.1f\n", m_busiestAt);
        std::printf("turns=%ld\n", m_turns);
        std::printf("copy_ms=%.1f\n", m_copyEnd);
        std::printf("total_ms=%.1f\n", MsBetween(m_begin, end));
    }

private:
    void Turn() {
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuMs();
        const double gap = MsBetween(m_last, now);
        if (m_turns == 0) {
            m_firstTurn = gap;
        } else if (gap > m_busiest) {
            m_busiest = gap;
            m_busiestCpu = cpu - m_lastCpu;
            m_busiestAt = MsBetween(m_begin, m_last);
        }
        ++m_turns;
        // The controls come back when the copying, the summary and the eject are done; the closing
        // message that follows only waits.
        if (m_copyEnd < 0 && !m_window.Run().Running()) m_copyEnd = MsBetween(m_begin, now);
        m_last = now;
        m_lastCpu = ThreadCpuMs();
    }

    Clock::time_point m_begin;
    kalvo::MainWindow& m_window;
    QTimer m_timer;
    Clock::time_point m_loopStart;
    Clock::time_point m_last;
    double m_lastCpu = 0;
    double m_firstTurn = 0;
    double m_busiest = 0;
    double m_busiestCpu = 0;
    double m_busiestAt = 0;
    double m_copyEnd = -1;
    long m_turns = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point begin = Clock::now();
    TimedApplication application(argc, argv, begin);
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    // As the kalvo program starts, without its second-instance check: nothing is raised here.
    kalvo::SetCurrentFolder(kalvo::ProgramFolder());
    kalvo::ProgramStart start(kalvo::ProgramFolder());
    start.LoadLanguage();
    start.LoadSettings(kalvo::CurrentTime());
    int messages = 0;
    kalvo::MainWindow window(start, std::make_unique<PrintedMessages>(messages));
    window.show();
    window.Initialise(arguments);

    LoopWatch watch(begin, window);
    application.Arm();
    QApplication::exec();
    watch.Print();
    application.Print();
    std::printf("messages=%d\n", messages);
    return messages == 0 ? 0 : 1;
}
