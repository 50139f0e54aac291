/*
 * Turns one detection of the connected cameras into cards with drive letters. Poll goes over the
 * same detected list twice, first reserving remembered letters, then building the cards, and
 * LetterFor chooses each letter. The letters live in m_letters between polls, keyed by camera
 * address.
 */
#include "cards/camera_lister.h"

#include "cards/card_detection.h"
#include "platform/camera_path.h"

namespace kalvo {

namespace {

constexpr char kFirstLetter = 'D';

// Bit 0 stands for 'A', so 'D' gives 8; `letter` must be 'A' to 'Z'.
uint32_t Bit(char letter) { return 1u << (letter - 'A'); }

}  // namespace

// Prefers the remembered letter if its bit in `taken` is clear, else the lowest free one: with D
// and E taken, a new camera gets F.
char CameraLister::LetterFor(const std::string& key, uint32_t taken) {
    const auto kept = m_letters.find(key);
    if (kept != m_letters.end() && (taken & Bit(kept->second)) == 0) return kept->second;
    for (char letter = kFirstLetter; letter <= 'Z'; ++letter)
        if ((taken & Bit(letter)) == 0) return letter;
    return '\0';
}

CameraPoll CameraLister::Poll(CardFolder folder, uint32_t volumeLetters) {
    CameraPoll poll;
    std::map<std::string, char> letters;
    // Cameras that keep their letter go first, so that a new camera cannot take one of theirs.
    uint32_t taken = volumeLetters;
    const std::vector<DetectedCamera> cameras = m_cameras.Detect();
    for (const DetectedCamera& camera : cameras) {
        const auto kept = m_letters.find(camera.address.Text());
        if (camera.state == DetectedCamera::State::Card && kept != m_letters.end() &&
            (volumeLetters & Bit(kept->second)) == 0)
            taken |= Bit(kept->second);
    }
    for (const DetectedCamera& camera : cameras) {
        if (camera.state == DetectedCamera::State::Held) poll.held.push_back(camera.address);
        if (camera.state != DetectedCamera::State::Card) continue;
        const std::string key = camera.address.Text();
        const char letter = LetterFor(key, taken & ~(m_letters.count(key) ? Bit(m_letters[key]) : 0u));
        // A camera left without a letter is still listed as a card, but nothing is remembered for
        // it.
        if (letter != '\0') {
            taken |= Bit(letter);
            letters[key] = letter;
        }
        const std::string inCamera = folder == CardFolder::Root ? "/" : camera.dcimFolder + "/";
        poll.cards.push_back({camera.address, CameraPath{camera.address, inCamera}.Text(), letter,
                              CapacityLabel(camera.capacityBytes)});
    }
    // Replaced only after the loop, which still reads the old letters. A camera that was no card
    // in this poll is forgotten.
    m_letters = std::move(letters);
    return poll;
}

}  // namespace kalvo
