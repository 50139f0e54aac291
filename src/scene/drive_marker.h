#pragma once

#include <string>

#include "scene/scene_vector.h"

namespace kalvo {

// The marker of one drive letter in the scene: the letter, its capacity label and a card body that
// flashes while the worker is busy on the drive. It rises into place when the drive joins the drive
// set and sinks away, slowly, when it leaves.
class DriveMarker {
public:
    enum class State { Absent, Arriving, Leaving, Present };

    // Rises from below to its place on the row of drives, at x = `index`.
    void Arrive(int index, char letter, std::string label);
    // Sinks from wherever it is.
    void Leave(int index);
    // The worker's activity: 2 while it works on a file of the drive, 1 idle, 0 after a failure.
    void SetActivity(double activity) { m_activity = activity; }
    // One frame: the activity fades below 1 once the worker lets go, and the marker moves.
    void Step();

    // The card body's flash, the worker holding on to the drive.
    bool Flashing() const { return m_activity >= 1; }
    bool Visible() const { return m_state != State::Absent; }

    State GetState() const { return m_state; }
    const SceneVector& Position() const { return m_position; }
    const SceneVector& Target() const { return m_target; }
    const std::string& Label() const { return m_label; }
    char Letter() const { return m_letter; }
    double Activity() const { return m_activity; }

private:
    SceneVector m_position;
    SceneVector m_target;
    std::string m_label;
    char m_letter = 0;
    double m_activity = 1.0;
    State m_state = State::Absent;
};

}  // namespace kalvo
