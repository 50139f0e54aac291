#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gphoto_calls.h"

namespace kalvo {

// One camera in use: its calls, opened on first use and let one through at a time, since libgphoto2
// serves a camera from one thread only while a run reads, names and deletes from several. A camera
// that would not open, or went away (unplugged, stopped answering), ends every later call at once
// with the reason, so that a run fails its remaining files quickly instead of waiting on each.
//
// Every public call takes m_lock; the callbacks of WithCamera run under it.
class CameraConnection {
public:
    CameraConnection(CameraAddress address, std::unique_ptr<CameraCalls> calls, const GphotoCalls& library);

    const CameraAddress& Address() const { return m_address; }

    // The result of `call` on the opened camera, or the failure of opening it or of an earlier call
    // that lost it. `reason` receives the library's words for a failure.
    template <typename Call>
    int WithCamera(Call&& call, std::string* reason = nullptr) {
        std::lock_guard<std::mutex> lock(m_lock);
        int result = Opened();
        if (result >= 0) result = call(*m_calls);
        if (result < 0) Note(result, reason);
        return result;
    }

    // Lets the camera go (gp_camera_exit); the next call tries to open it again.
    int Release();

    // What the import ledger knows the camera by, whichever port it comes through next time: its
    // model, followed by its serial number where it tells one; a folder shown as a camera is known by
    // its model and that folder. Asked once, when the camera answers.
    std::string Identity();

    // Whether the driver reads parts of a file: unknown until a range was asked for.
    enum class Ranges { Unknown, Supported, Unsupported };
    Ranges RangeSupport() const;
    void SetRangeSupport(Ranges ranges);

private:
    // Under m_lock.
    int Opened();
    void Note(int result, std::string* reason);

    const CameraAddress m_address;
    std::unique_ptr<CameraCalls> m_calls;
    const GphotoCalls& m_library;
    mutable std::mutex m_lock;
    bool m_open = false;
    int m_lost = gphoto::kOk;  // below 0: the result that failed its opening or lost it
    Ranges m_ranges = Ranges::Unknown;
    std::string m_identity;  // once known
};

using CameraConnectionRef = std::shared_ptr<CameraConnection>;

}  // namespace kalvo
