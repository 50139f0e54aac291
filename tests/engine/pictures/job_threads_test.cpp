/*
 * Checks the order, dropping and waiting rules of JobThreads with jobs whose timing the test
 * controls. Gates and promises stand in for sleeps: a job is held at a known point, the pool is
 * called, and only then is the job let go.
 */
#include "engine/pictures/job_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "support/hang_guard.h"

namespace kalvo {
namespace {

// A job that holds its thread until the test lets it go.
class Gate {
public:
    // Serves one job only, since a promise hands out its future once. Open may come before Hold:
    // the value is kept, and the wait then returns at once.
    void Hold() { m_open.get_future().wait(); }
    void Open() { m_open.set_value(); }

private:
    std::promise<void> m_open;
};

TEST(JobThreadsTest, OneThreadRunsTheJobsInTheOrderTheyWereQueued) {
    test::HangGuard guard("jobs in order");
    std::mutex mutex;
    std::vector<int> order;
    std::vector<JobThreads::Ticket> tickets;
    {
        JobThreads threads(1);
        for (int i = 0; i < 5; ++i) {
            tickets.push_back(threads.Submit([&, i] {
                std::lock_guard<std::mutex> lock(mutex);
                order.push_back(i);
            }));
        }
        // With a single thread the last job ends after all the others, so its ticket is enough to
        // wait for.
        threads.Wait(tickets.back());
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

TEST(JobThreadsTest, ADroppedJobThatHadNotStartedNeverRunsAndWaitingForItReturns) {
    test::HangGuard guard("dropped job");
    std::atomic<bool> ran{false};
    Gate gate;
    {
        JobThreads threads(1);
        const JobThreads::Ticket first = threads.Submit([&] { gate.Hold(); });
        const JobThreads::Ticket second = threads.Submit([&] { ran = true; });
        threads.Drop(second);
        // The first job still holds the only thread, so a Wait that needed the second job to run
        // would block here for good.
        threads.Wait(second);
        gate.Open();
        threads.Wait(first);
    }
    EXPECT_FALSE(ran);
}

TEST(JobThreadsTest, DroppingARunningJobWaitsUntilItHasEnded) {
    test::HangGuard guard("running job");
    std::atomic<bool> ended{false};
    std::promise<void> started;
    Gate gate;
    JobThreads threads(2);
    const JobThreads::Ticket ticket = threads.Submit([&] {
        started.set_value();
        gate.Hold();
        ended = true;
    });
    // Without this the drop could reach the job before it started, and a job dropped then never
    // sets the flag.
    started.get_future().wait();
    bool endedWhenDropReturned = false;
    // Drop blocks until the job ends, and the job ends only after this thread opens the gate, so
    // the drop needs a thread of its own.
    std::thread dropper([&] {
        threads.Drop(ticket);
        endedWhenDropReturned = ended;
    });
    gate.Open();
    dropper.join();
    EXPECT_TRUE(endedWhenDropReturned);
}

// Whoever waits never runs a job itself: the jobs of two threads that wait for each other's results
// still all run.
TEST(JobThreadsTest, JobsRunOnTheirThreadsNeverOnTheOneThatWaits) {
    test::HangGuard guard("threads of their own");
    JobThreads threads(2);
    std::thread::id ranOn;
    threads.Wait(threads.Submit([&] { ranOn = std::this_thread::get_id(); }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(threads.Threads(), 2);
}

}  // namespace
}  // namespace kalvo
