#include "ui/run_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/run/recording_view.h"
#include "engine/model/run_input.h"
#include "engine/run/run_fakes.h"
#include "engine/run/run_import.h"
#include "support/hang_guard.h"
#include "ui/hand_over_queue.h"
#include "ui/ui_thread_run_view.h"

namespace kalvo {
void PrintTo(RunPhase phase, std::ostream* out) {
    const char* names[] = {"Idle", "Running", "Closing", "Reporting"};
    *out << names[static_cast<int>(phase)];
}
}  // namespace kalvo

namespace kalvo::test {
namespace {

using Phases = std::vector<RunPhase>;

// Sets its flag when the thread that made it ends, after everything the thread did on its way out.
class ThreadEnd {
public:
    std::atomic<bool>* ended = nullptr;
    ~ThreadEnd() {
        if (ended != nullptr) *ended = true;
    }
};

// The recording view with the window's one step of its own: the run's closing part reaches the
// controller.
class ClosingView : public RecordingView {
public:
    ClosingView(std::atomic<bool>& cancel, CallLog& log, RunController& controller)
        : RecordingView(cancel, log), m_controller(controller) {}
    void Receive(RunEvent event) override {
        if (std::holds_alternative<RunClosing>(event)) m_controller.EnterClosing();
        RecordingView::Receive(std::move(event));
    }

private:
    RunController& m_controller;
};

// A controller over the real import (nothing to collect, the closing box shown) reporting through the
// real hand-over to a recording view on this thread. `at` runs on this thread at the named point of
// the run's end: any line of the view's log, "worker returning" (posted as the import returns),
// "completion queued" (once the worker thread has ended, so that its completion waits behind) and
// "Reporting" (the phase, inside the completion).
class ControlledRun {
public:
    ControlledRun(const std::string& point, std::function<void()> at) : m_point(point), m_at(std::move(at)) {
        ImportSettings& s = m_input.settings;
        s.b_auto_detect = 0;
        s.b_manual_detect = 0;
        s.b_eject = 0;
        s.b_autoquit = 0;
        m_target.At(point, 1, m_at);
    }

    bool Start() {
        m_view.PrepareRun();
        return m_controller.Start(m_input, m_view, m_view);
    }
    void WaitUntilIdle() {
        while (!m_controller.Idle()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    RunController& Controller() { return m_controller; }
    RunInput& Input() { return m_input; }
    RecordingView& Target() { return m_target; }
    const CallLog& Log() const { return m_log; }
    const Phases& PhasesSeen() const { return m_phases; }

private:
    RunOutput Import(const RunInput& input, std::atomic<bool>& cancel, RunListener& events, RunQuestions& questions) {
        RunOutput output = RunImport(input, RunServices{m_texts, m_cards, m_clock}, cancel, events, questions);
        m_returning.Post([this] { WorkerReturning(); });
        thread_local ThreadEnd end;
        end.ended = &m_threadEnded;
        return output;
    }

    void WorkerReturning() {
        if (m_point == "worker returning") AtPointOnce();
        if (m_point != "completion queued" || m_reached) return;
        while (!m_threadEnded) std::this_thread::yield();
        AtPointOnce();
    }

    void Changed(RunPhase phase) {
        m_phases.push_back(phase);
        if (phase == RunPhase::Reporting && m_point == "Reporting") AtPointOnce();
    }

    void AtPointOnce() {
        if (m_reached) return;
        m_reached = true;
        m_at();
    }

    std::string m_point;
    std::function<void()> m_at;
    QObject m_ui;
    HandOverQueue m_returning{m_ui};
    CallLog m_log;
    CallLog m_workerLog;  // the worker's services write apart from the view, on their own thread
    FakeTexts m_texts;
    FakeCards m_cards{m_workerLog};
    FakeClock m_clock{m_workerLog};
    RunInput m_input = MachineRunInput();
    // The view cancels through the controller here; the run gets the controller's flag, not this one.
    std::atomic<bool> m_viewCancel{false};
    std::atomic<bool> m_threadEnded{false};
    bool m_reached = false;
    Phases m_phases;
    RunController m_controller{m_ui, [this](RunPhase phase) { Changed(phase); }, nullptr,
                               [this](const RunInput& input, std::atomic<bool>& cancel, RunListener& events,
                                      RunQuestions& questions) { return Import(input, cancel, events, questions); }};
    ClosingView m_target{m_viewCancel, m_log, m_controller};
    UiThreadRunView m_view{m_ui, m_target, m_target};
};

// A drop, the execute button or an automatic start may come at any point of a run's end. Until the
// run has fully ended, its completion taken in, a start is refused; then it starts, and the second
// run ends as well. Before a run had one phase, a start between the worker's return and its
// completion made the completion join the new worker while that waited for the user interface thread.
TEST(RunControllerTest, StartDuringARunsEndIsRefusedUntilTheRunHasFullyEnded) {
    const struct {
        const char* point;
        RunPhase phase;  // the phase the start meets there
    } cases[] = {
        {"Closing: ", RunPhase::Closing},
        {"Box(warning): T122", RunPhase::Closing},
        {"Ended", RunPhase::Closing},
        {"worker returning", RunPhase::Closing},
        {"completion queued", RunPhase::Closing},
        {"Reporting", RunPhase::Reporting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        HangGuard guard(c.point);
        std::vector<bool> starts;
        std::vector<RunPhase> met;
        ControlledRun* run = nullptr;
        ControlledRun controlled(c.point, [&] {
            met.push_back(run->Controller().Phase());
            starts.push_back(run->Start());
        });
        run = &controlled;

        ASSERT_TRUE(controlled.Start());
        controlled.WaitUntilIdle();
        EXPECT_EQ(starts, std::vector<bool>{false});
        EXPECT_EQ(met, std::vector<RunPhase>{c.phase});

        ASSERT_TRUE(controlled.Start());
        controlled.WaitUntilIdle();
        const Phases once = {RunPhase::Running, RunPhase::Closing, RunPhase::Reporting, RunPhase::Idle};
        Phases twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        EXPECT_EQ(controlled.PhasesSeen(), twice);
        EXPECT_EQ(std::count(controlled.Log().begin(), controlled.Log().end(), "Ended"), 2);
    }
}

// A blink the window paces holds the run's end: the worker's completion, already handed over, waits
// in Closing until the blink releases it, and only then does the run end.
TEST(RunControllerTest, AHeldEndWaitsForItsRelease) {
    HangGuard guard("held end");
    bool queued = false;
    ControlledRun controlled("completion queued", [&] { queued = true; });
    controlled.Target().At("Closing: ", 1, [&] { controlled.Controller().HoldEnd(); });

    ASSERT_TRUE(controlled.Start());
    while (!queued) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(controlled.Controller().Phase(), RunPhase::Closing);
    EXPECT_FALSE(controlled.Start());

    controlled.Controller().ReleaseEnd();
    EXPECT_TRUE(controlled.Controller().Idle());
    EXPECT_EQ(controlled.PhasesSeen(), (Phases{RunPhase::Running, RunPhase::Closing, RunPhase::Reporting, RunPhase::Idle}));
}

// The abort button stops only a running run; the request left from the run before does not cancel the
// next one.
TEST(RunControllerTest, AbortStopsOnlyARunningRun) {
    HangGuard guard("abort");
    std::vector<bool> cancels;
    ControlledRun* run = nullptr;
    ControlledRun controlled("Started", [&] { cancels.push_back(run->Controller().Cancel()); });
    run = &controlled;
    controlled.Target().At("Closing: ", 1, [&] { cancels.push_back(run->Controller().Cancel()); });
    controlled.Input().settings.b_autoquit = 1;

    EXPECT_FALSE(controlled.Controller().Cancel());
    ASSERT_TRUE(controlled.Start());
    controlled.WaitUntilIdle();
    EXPECT_EQ(cancels, (std::vector<bool>{true, false}));
    EXPECT_EQ(std::count(controlled.Log().begin(), controlled.Log().end(), "Message(box, cancelled): T126"), 1);

    ASSERT_TRUE(controlled.Start());
    controlled.WaitUntilIdle();
    EXPECT_EQ(std::count(controlled.Log().begin(), controlled.Log().end(), "Message(box, cancelled): T126"), 1);
    EXPECT_EQ(std::count(controlled.Log().begin(), controlled.Log().end(), "Settled: quit"), 1);
}

}  // namespace
}  // namespace kalvo::test
