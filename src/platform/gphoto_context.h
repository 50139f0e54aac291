#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include <gphoto2/gphoto2-context.h>

namespace kalvo {

// A libgphoto2 context whose calls give up once they make no progress for a time: the library asks
// the context whether to cancel as it works, and every progress report it makes moves the limit on,
// so that a long movie may take its time while a camera that stopped answering ends the call. Below
// that, the USB transfers have the library's own time limits. One thread at a time.
class GphotoContext {
public:
    explicit GphotoContext(std::chrono::milliseconds timeLimit);
    ~GphotoContext();
    GphotoContext(const GphotoContext&) = delete;
    GphotoContext& operator=(const GphotoContext&) = delete;

    // The context for the next call, its time limit started afresh; the call is cancelled, where the
    // library looks, once `stop` is set.
    GPContext* ForCall(const std::atomic<bool>* stop = nullptr);
    // The context for a download into `fd` that is cancelled once `bytes` have been written to it.
    GPContext* ForHead(int fd, uint64_t bytes);
    // How far `fd` has been written: its offset.
    static uint64_t Written(int fd);

private:
    static GPContextFeedback Cancel(GPContext* context, void* self);
    static unsigned int ProgressStart(GPContext* context, float target, const char* text, void* self);
    static void ProgressUpdate(GPContext* context, unsigned int id, float current, void* self);
    static void ProgressStop(GPContext* context, unsigned int id, void* self);
    void MoveLimitOn();

    GPContext* m_context;
    std::chrono::milliseconds m_timeLimit;
    std::atomic<std::chrono::steady_clock::rep> m_deadline{0};
    std::atomic<const std::atomic<bool>*> m_stop{nullptr};
    int m_headFd = -1;  // for ForHead, with the bytes wanted
    uint64_t m_headBytes = 0;
};

}  // namespace kalvo
