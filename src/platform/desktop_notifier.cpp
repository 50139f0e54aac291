#include "platform/desktop_notifier.h"

#include <time.h>

#include <cstdint>

#include "platform/sd_bus_handles.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObject = "/org/freedesktop/Notifications";
// Connecting, the bus's greeting and the call each wait at most this long; a notification that
// comes later than that is of no use to anyone.
constexpr uint64_t kTimeoutMicroseconds = 2'000'000;
// The service's own choice of how long the notification stays.
constexpr int32_t kServiceTimeout = -1;

std::string SessionBusAddress(const std::string& given) {
    if (!given.empty()) return given;
    const std::string session = EnvironmentValue("DBUS_SESSION_BUS_ADDRESS");
    if (!session.empty()) return session;
    const std::string runtime = UserRuntimeFolder();
    return runtime.empty() ? std::string() : "unix:path=" + runtime + "/bus";
}

SdBusPtr OpenBus(const std::string& address) {
    if (address.empty()) return nullptr;
    sd_bus* raw = nullptr;
    if (sd_bus_new(&raw) < 0) return nullptr;
    SdBusPtr bus(raw);
    if (sd_bus_set_address(bus.get(), address.c_str()) < 0) return nullptr;
    if (sd_bus_set_bus_client(bus.get(), 1) < 0) return nullptr;
    if (sd_bus_set_method_call_timeout(bus.get(), kTimeoutMicroseconds) < 0) return nullptr;
    if (sd_bus_start(bus.get()) < 0) return nullptr;
    return bus;
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
SdBusMessagePtr NotifyCall(sd_bus* bus, const DesktopNotification& notification) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(bus, &raw, kService, kObject, kService, "Notify") < 0) return nullptr;
    SdBusMessagePtr call(raw);
    if (sd_bus_message_append(call.get(), "susssas", notification.title.c_str(), uint32_t{0},
                              notification.icon.c_str(), notification.title.c_str(),
                              notification.body.c_str(), 0) < 0)
        return nullptr;
    // The entry lets the service group the notification under the program and find its icon.
    if (sd_bus_message_append(call.get(), "a{sv}", 1, "desktop-entry", "s",
                              notification.desktopEntry.c_str()) < 0)
        return nullptr;
    if (sd_bus_message_append(call.get(), "i", kServiceTimeout) < 0) return nullptr;
    return call;
}

uint64_t MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

// What the reply handler found; the call is over once `answered` is set.
struct NotifyReply {
    bool answered = false;
    bool shown = false;
};

int TakeReply(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* state = static_cast<NotifyReply*>(userdata);
    state->answered = true;
    state->shown = !sd_bus_message_is_method_error(reply, nullptr);
    return 0;
}

}  // namespace

DesktopNotifier::DesktopNotifier(const std::string& busAddress) : m_busAddress(SessionBusAddress(busAddress)) {}

// The call is sent asynchronously and the bus driven by hand until one deadline: a blocking call
// would first wait for the bus's greeting without the call's bound.
NotifyOutcome DesktopNotifier::Notify(const DesktopNotification& notification) const {
    const SdBusPtr bus = OpenBus(m_busAddress);
    if (!bus) return NotifyOutcome::NoService;
    const SdBusMessagePtr call = NotifyCall(bus.get(), notification);
    if (!call) return NotifyOutcome::NoService;
    NotifyReply reply;
    sd_bus_slot* slot = nullptr;
    if (sd_bus_call_async(bus.get(), &slot, call.get(), TakeReply, &reply, kTimeoutMicroseconds) < 0)
        return NotifyOutcome::NoService;
    const uint64_t deadline = MonotonicMicroseconds() + kTimeoutMicroseconds;
    while (!reply.answered) {
        const int processed = sd_bus_process(bus.get(), nullptr);
        if (processed < 0) break;
        if (processed > 0) continue;
        const uint64_t now = MonotonicMicroseconds();
        if (now >= deadline || sd_bus_wait(bus.get(), deadline - now) < 0) break;
    }
    sd_bus_slot_unref(slot);
    // Closed without the flush its handle would do on release, which waits for an unanswered
    // greeting for as long as the library likes.
    sd_bus_close(bus.get());
    return reply.shown ? NotifyOutcome::Shown : NotifyOutcome::NoService;
}

}  // namespace kalvo
