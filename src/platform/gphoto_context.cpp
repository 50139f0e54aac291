/*
 * Runs libgphoto2 calls against a deadline held as steady-clock ticks. ForCall or ForHead puts the
 * stop flag, the byte limit and a fresh deadline in place and hands out the context; the progress
 * callbacks push the deadline on, and Cancel weighs all three. The library gets `this` as callback
 * data, so the object must stay at its address, and `stop` must live until the call has ended.
 */
#include "platform/gphoto_context.h"

#include <unistd.h>

namespace kalvo {

GphotoContext::GphotoContext(std::chrono::milliseconds timeLimit)
    : m_context(gp_context_new()), m_timeLimit(timeLimit) {
    gp_context_set_cancel_func(m_context, &GphotoContext::Cancel, this);
    gp_context_set_progress_funcs(m_context, &GphotoContext::ProgressStart, &GphotoContext::ProgressUpdate,
                                  &GphotoContext::ProgressStop, this);
}

GphotoContext::~GphotoContext() { gp_context_unref(m_context); }

GPContext* GphotoContext::ForCall(const std::atomic<bool>* stop) {
    m_stop = stop;
    m_headFd = -1;
    MoveLimitOn();
    return m_context;
}

// ForCall goes first because it resets m_headFd to -1; it also drops the previous call's stop
// flag.
GPContext* GphotoContext::ForHead(int fd, uint64_t bytes) {
    GPContext* context = ForCall();
    m_headFd = fd;
    m_headBytes = bytes;
    return context;
}

// Asking for the offset moves nothing. A duplicate made by dup shares it, so writes through
// GphotoFile's own descriptor count here. A failed lseek counts as 0.
uint64_t GphotoContext::Written(int fd) {
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    return offset > 0 ? static_cast<uint64_t>(offset) : 0;
}

void GphotoContext::MoveLimitOn() {
    m_deadline = (std::chrono::steady_clock::now() + m_timeLimit).time_since_epoch().count();
}

GPContextFeedback GphotoContext::Cancel(GPContext*, void* self) {
    auto* context = static_cast<GphotoContext*>(self);
    const std::atomic<bool>* stop = context->m_stop.load();
    if (stop != nullptr && stop->load()) return GP_CONTEXT_FEEDBACK_CANCEL;
    if (context->m_headFd >= 0 && Written(context->m_headFd) >= context->m_headBytes) return GP_CONTEXT_FEEDBACK_CANCEL;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return now > context->m_deadline.load() ? GP_CONTEXT_FEEDBACK_CANCEL : GP_CONTEXT_FEEDBACK_OK;
}

unsigned int GphotoContext::ProgressStart(GPContext*, float, const char*, void* self) {
    static_cast<GphotoContext*>(self)->MoveLimitOn();
    return 0;
}

void GphotoContext::ProgressUpdate(GPContext*, unsigned int, float, void* self) {
    static_cast<GphotoContext*>(self)->MoveLimitOn();
}

void GphotoContext::ProgressStop(GPContext*, unsigned int, void* self) {
    static_cast<GphotoContext*>(self)->MoveLimitOn();
}

}  // namespace kalvo
