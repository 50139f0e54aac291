#include "scene/drive_marker.h"

#include <utility>

namespace kalvo {

namespace {

// A marker rises briskly into place but sinks slowly, so that a pulled card is seen to go.
constexpr double kArrivalRate = 0.1;
constexpr double kLeavingRate = 0.005;
// Closer than this the marker is taken as arrived, or gone.
constexpr double kNear = 0.1;
constexpr double kDecay = 0.05;

}  // namespace

void DriveMarker::Arrive(int index, char letter, std::string label) {
    m_position = {static_cast<double>(index), -5, 0};
    m_target = {static_cast<double>(index), 0, 0};
    m_label = std::move(label);
    m_letter = letter;
    m_state = State::Arriving;
}

void DriveMarker::Leave(int index) {
    m_target = {static_cast<double>(index), -10, 0};
    m_state = State::Leaving;
}

// An activity of exactly 1 (the worker is between steps) decays below the flash threshold in one
// frame; 2 holds the flash until the worker changes it.
void DriveMarker::Step() {
    if (m_activity > 0 && m_activity <= 1) m_activity -= kDecay;
    if (m_state != State::Arriving && m_state != State::Leaving) return;
    MoveToward(m_position, m_target, m_state == State::Arriving ? kArrivalRate : kLeavingRate);
    if (DistanceBetween(m_position, m_target) >= kNear) return;
    m_state = m_state == State::Arriving ? State::Present : State::Absent;
    m_position = m_target;
}

}  // namespace kalvo
