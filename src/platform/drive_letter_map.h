#pragma once

#include <array>
#include <string>
#include <vector>

namespace kalvo {

// Gives each volume a drive letter from D to Z: the lowest free one when the volume first appears,
// kept for as long as it stays present, so that a card keeps its letter from one poll to the next.
class DriveLetterMap {
public:
    // `present` names the volumes present now, in the order they should receive new letters. Volumes no
    // longer present give their letters back first; volumes beyond the 23 letters get none.
    void Update(const std::vector<std::string>& present);

    // The letter of a present volume, or '\0'.
    char LetterOf(const std::string& volume) const;
    // The volume holding a letter, or an empty text.
    const std::string& VolumeAt(char letter) const;

private:
    static constexpr char kFirstLetter = 'D';
    static constexpr int kLetterCount = 'Z' - kFirstLetter + 1;
    std::array<std::string, kLetterCount> m_volumes;  // empty: the letter is free
};

}  // namespace kalvo
