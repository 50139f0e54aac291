/*
 * Forwards events while holding the mutex, so a listener must not report back through this object
 * from inside Receive.
 */
#include "engine/run/serial_listener.h"

#include <utility>

namespace kalvo {

void SerialListener::Receive(RunEvent event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener.Receive(std::move(event));
}

}  // namespace kalvo
