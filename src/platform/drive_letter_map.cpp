/*
 * Keeps the volumes in a fixed array whose index is the letter, from 0 for D to 22 for Z; Update
 * fills and empties the slots that both lookups read.
 */
#include "platform/drive_letter_map.h"

#include <algorithm>

namespace kalvo {

void DriveLetterMap::Update(const std::vector<std::string>& present) {
    // Done first, so that a new volume can take a letter given up in this same call.
    for (std::string& volume : m_volumes) {
        if (std::find(present.begin(), present.end(), volume) == present.end()) volume.clear();
    }
    for (const std::string& volume : present) {
        // This also passes over a repeated name, which holds its letter by then.
        if (volume.empty() || LetterOf(volume) != '\0') continue;
        auto free = std::find(m_volumes.begin(), m_volumes.end(), std::string());
        if (free == m_volumes.end()) return;
        *free = volume;
    }
}

char DriveLetterMap::LetterOf(const std::string& volume) const {
    if (volume.empty()) return '\0';
    auto found = std::find(m_volumes.begin(), m_volumes.end(), volume);
    if (found == m_volumes.end()) return '\0';
    return static_cast<char>(kFirstLetter + (found - m_volumes.begin()));
}

const std::string& DriveLetterMap::VolumeAt(char letter) const {
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string kNone;
    if (letter < kFirstLetter || letter > 'Z') return kNone;
    return m_volumes[static_cast<size_t>(letter - kFirstLetter)];
}

}  // namespace kalvo
