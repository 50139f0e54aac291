#include "engine/naming/media_bytes.h"

#include <algorithm>
#include <cstring>

#include "platform/source.h"

namespace kalvo {

MediaBytes::MediaBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_windowSize(size) {}

MediaBytes::MediaBytes(SourceFile& file, size_t readAhead)
    : m_file(&file), m_readAhead(readAhead), m_size(file.Size()) {}

bool MediaBytes::Holds(uint64_t offset, uint64_t length) const {
    return offset >= m_windowStart && offset - m_windowStart <= m_windowSize &&
           length <= m_windowSize - (offset - m_windowStart);
}

bool MediaBytes::TakeSteps(uint64_t length) {
    const uint64_t cost = 1 + length / kBytesPerStep;
    if (cost > kWorkBudget - m_steps) {
        m_steps = kWorkBudget;
        return false;
    }
    m_steps += cost;
    return true;
}

const uint8_t* MediaBytes::At(uint64_t offset, uint64_t length) {
    if (offset > m_size || length > m_size - offset || length > kLargestRange) return nullptr;
    if (!TakeSteps(length)) return nullptr;
    if (Holds(offset, length)) return m_data + (offset - m_windowStart);
    if (m_file == nullptr || m_reads >= kReadBudget) return nullptr;
    const size_t wanted =
        static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(length, m_readAhead), m_size - offset));
    // A buffer of the read's own size: in one left larger by an earlier read, a reader that ran past
    // the window would find stale bytes where the address checker of a fuzz build sees nothing amiss.
    m_window = std::vector<uint8_t>(wanted);
    ++m_reads;
    const size_t got = m_file->ReadAt(offset, m_window.data(), wanted);
    m_windowStart = offset;
    m_windowSize = got;
    m_data = m_window.data();
    if (got < length) return nullptr;
    return m_data;
}

std::string TextUpToZero(const uint8_t* first, uint64_t length) {
    const char* text = reinterpret_cast<const char*>(first);
    const void* zero = std::memchr(text, 0, length);
    return std::string(text, zero ? static_cast<const char*>(zero) - text : length);
}

}  // namespace kalvo
