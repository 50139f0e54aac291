#pragma once

#include <deque>

#include "engine/model/run_event.h"

namespace kalvo {

class SceneState;

// The pictures on their way into the scene. Every copied file brings one, often many to a frame,
// and a frame takes only the newest of each of the scene's two slots. Making the scene's picture
// (reduced to the slot, sharpened, its rows turned for the texture) is most of a picture's cost, so
// each waits here as the preview it came as and is made only when a frame is about to take it.
// Used on the user interface thread, as the scene is.
class ScenePictureFeed {
public:
    explicit ScenePictureFeed(SceneState& state) : m_state(state) {}

    // A picture that a newer one of its slot replaces before any frame took it is passed over; its
    // place in the order of the slots is kept.
    void Add(const ScenePicture& fed);
    // Before each frame, drawn or not: the waiting pictures go into the scene, oldest first.
    void HandOver();

private:
    void Feed(const ScenePicture& fed);

    SceneState& m_state;
    std::deque<ScenePicture> m_waiting;
};

}  // namespace kalvo
