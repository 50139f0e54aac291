/*
 * Ties sd-bus objects to C++ scopes: two deleters let unique_ptr drop a connection or message, and
 * a small class owns an error that calls fill in through its pointer.
 */
#pragma once

#include <systemd/sd-bus.h>

#include <memory>

namespace kalvo {

struct SdBusCloser {
    // Queued messages are written out before the connection closes.
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SdBusMessageReleaser {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};

using SdBusPtr = std::unique_ptr<sd_bus, SdBusCloser>;
using SdBusMessagePtr = std::unique_ptr<sd_bus_message, SdBusMessageReleaser>;

// An sd_bus_error freed when it goes out of scope.
class SdBusError {
public:
    SdBusError() = default;
    ~SdBusError() { sd_bus_error_free(&m_error); }
    SdBusError(const SdBusError&) = delete;
    SdBusError& operator=(const SdBusError&) = delete;

    sd_bus_error* get() { return &m_error; }
    bool HasName(const char* name) const { return sd_bus_error_has_name(&m_error, name); }

private:
    // Must start out empty, since the destructor frees it even when no call filled it.
    sd_bus_error m_error = SD_BUS_ERROR_NULL;
};

}  // namespace kalvo
