#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera_connection.h"
#include "platform/gphoto_calls.h"

namespace kalvo {

// A camera or phone connected now, as a poll found it.
struct DetectedCamera {
    enum class State {
        Card,    // it holds a DCIM folder: shown like a card
        Held,    // another program (the desktop's file manager) holds it
        NoCard,  // it answered but holds no DCIM folder, or did not answer
    };
    CameraAddress address;
    State state = State::NoCard;
    std::string dcimFolder;                // the camera's path of its DCIM folder, for Card
    std::optional<uint64_t> capacityBytes;  // the storages' capacity added up, when they tell it
};

// The cameras and phones libgphoto2 finds, and one connection each, shared by the polls and the runs
// that read them. A camera that was released stays out of the polls until it is unplugged, so that
// the next poll does not take it again.
//
// Threads: every call takes m_lock, which is let go before a camera is asked anything, so a poll
// never waits for a run's transfer except on the camera it asks.
class CameraService {
public:
    // Each camera call gives up after `timeLimit` without progress.
    explicit CameraService(std::unique_ptr<GphotoCalls> calls,
                           std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

    // The cameras connected now, in the order the library found them.
    std::vector<DetectedCamera> Detect();

    // The connection of the camera at `address`, made on first use.
    CameraConnectionRef Connection(const CameraAddress& address);

    // Lets the camera go; true when it did so without a fault. Until it is no longer connected, the
    // polls leave it out.
    bool Release(const CameraAddress& address);

private:
    // What a camera that answers holds; NoCard without a DCIM folder.
    DetectedCamera Examine(const CameraAddress& address);

    std::unique_ptr<GphotoCalls> m_calls;
    std::chrono::milliseconds m_timeLimit;
    std::mutex m_lock;
    std::map<std::string, CameraConnectionRef> m_connections;  // by CameraAddress::Text
    std::map<std::string, DetectedCamera> m_known;             // what the polls found, by the same
    std::vector<std::string> m_released;
};

}  // namespace kalvo
