#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kalvo::test {

// Ends the test program with a message when the guarded part has not ended within two minutes, so a
// test that would hang (two threads waiting for each other) fails by itself, however long the test
// runner would wait. No test result depends on how long anything takes.
class HangGuard {
public:
    explicit HangGuard(std::string what);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;
};

}  // namespace kalvo::test
