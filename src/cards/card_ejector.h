#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "cards/card_messages.h"
#include "platform/sleeper.h"
#include "platform/string_list.h"
#include "platform/volume_service.h"

namespace kalvo {

// Takes cards offline so that they can be pulled out safely.
class CardEjector {
public:
    // Waits with the calling thread unless another sleeper is given.
    CardEjector(VolumeService& volumes, CardMessages& messages, Sleeper sleeper = {});

    // Replaces the text shown for a drive that failed (kDefaultEjectFailedText by default).
    void SetEjectFailedText(std::string text) { m_ejectFailedText = std::move(text); }

    // Ejects the removable drives holding the folders of a card list. Returns -1
    // when the list names no removable drive, the number of failed drives when any failed, else 0.
    // Every failed drive is reported through the messages, before the next item is handled. A drive
    // is ejected once, however many of its folders the list names.
    int32_t EjectCards(const StringList& folders);

    // Locks (up to 10 attempts, 500 ms after each failure), dismounts, allows removal and ejects one
    // drive. Succeeds when the volume was dismounted and its handle closed; a refused removal or eject
    // request does not change that.
    bool EjectDrive(char letter);

    static constexpr int kLockAttempts = 10;
    static constexpr std::chrono::milliseconds kLockRetryWait{500};

private:
    bool LockWithRetries(VolumeHandle& volume);
    std::string EjectFailedMessage(char letter) const;

    VolumeService& m_volumes;
    CardMessages& m_messages;
    Sleeper m_sleeper;
    std::string m_ejectFailedText = kDefaultEjectFailedText;
};

}  // namespace kalvo
