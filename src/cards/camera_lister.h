#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/camera_service.h"
#include "platform/card_folder.h"

namespace kalvo {

// A camera or phone shown as a card.
struct CameraCard {
    CameraAddress address;
    std::string folder;    // its import folder as a CameraPath text, ending in "/"
    char letter = '\0';    // its drive letter, '\0' when all are taken
    std::string capacity;  // as CapacityLabel shows a drive's size
};

// What one look at the cameras found.
struct CameraPoll {
    std::vector<CameraCard> cards;     // in the order the library found them
    std::vector<CameraAddress> held;   // cameras another program holds
};

// The cameras beside the volumes: each camera with a DCIM folder gets the lowest drive letter from D
// that no volume and no other camera has, and keeps it from poll to poll while it stays connected
// and no volume took the letter meanwhile. One thread at a time.
class CameraLister {
public:
    explicit CameraLister(CameraService& cameras) : m_cameras(cameras) {}

    // `volumeLetters` has bit n set for each letter 'A' + n that a volume holds now.
    CameraPoll Poll(CardFolder folder, uint32_t volumeLetters);

private:
    char LetterFor(const std::string& key, uint32_t taken);

    CameraService& m_cameras;
    std::map<std::string, char> m_letters;  // by CameraAddress::Text
};

}  // namespace kalvo
