#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cards/card_detection.h"
#include "cards/card_ejector.h"
#include "cards/card_messages.h"
#include "engine/card_service.h"
#include "engine/import_settings.h"
#include "platform/volume_service.h"

namespace kalvo {

// The worker's card service on the real (or, with KALVO_VOLUMES, simulated) volumes: the front ends
// of the program share it, each showing the eject failures its own way.
class SystemCardService : public CardService, private CardMessages {
public:
    using Warn = std::function<void(const std::string& text)>;

    // `ejectFailedText` is string 108 as the string table holds it, empty too.
    SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn);

    int EjectCards(const StringList& folders) override;
    StringList PollCards(CardFolder folder) override;
    char DriveLetterOf(const std::string& path) override;
    // The size shown under drive `letter` in the progress scene.
    std::string CapacityLabel(char letter);

private:
    void ShowWarning(const std::string& text) override { m_warn(text); }

    std::unique_ptr<VolumeService> m_volumes;
    CardEjector m_ejector;
    Warn m_warn;
};

}  // namespace kalvo
