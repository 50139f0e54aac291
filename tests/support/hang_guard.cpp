/*
 * A watcher thread, started last so that the members it uses exist, waits for the destructor's
 * signal or ends the process.
 */
#include "support/hang_guard.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kalvo::test {

HangGuard::HangGuard(std::string what)
    : m_what(std::move(what)), m_watch([this] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (m_ended.wait_for(lock, std::chrono::minutes(2), [this] { return m_done; })) return;
          std::fprintf(stderr, "hung: %s\n", m_what.c_str());
          // _Exit runs no destructors or exit handlers, which could themselves wait for the hung
          // threads.
          std::_Exit(1);
      }) {}

HangGuard::~HangGuard() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_ended.notify_one();
    m_watch.join();
}

}  // namespace kalvo::test
