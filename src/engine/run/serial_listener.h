#pragma once

#include <mutex>

#include "engine/model/run_listener.h"

namespace kalvo {

// Hands a run's events to its listener one at a time: the worker, the copy stream and the checks all
// report (the drive's activity as a copy's bytes move or its check fails), and a listener takes one
// event after another.
class SerialListener final : public RunListener {
public:
    explicit SerialListener(RunListener& listener) : m_listener(listener) {}

    PictureNeeds Pictures() const override { return m_listener.Pictures(); }
    void Receive(RunEvent event) override;

private:
    RunListener& m_listener;
    std::mutex m_mutex;
};

}  // namespace kalvo
