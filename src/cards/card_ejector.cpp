#include "cards/card_ejector.h"

#include <memory>
#include <set>

#include "platform/string_list.h"

namespace kalvo {

namespace {


// Fills every "%c" with the letter and turns "%%" into "%"; any other text, placeholders of other
// kinds included, is kept as it is, so a translated text cannot make the formatter read arguments
// that are not there.
std::string FillLetter(const std::string& format, char letter) {
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 'c' || format[i + 1] == '%')) {
            text += format[i + 1] == 'c' ? letter : '%';
            ++i;
            continue;
        }
        text += format[i];
    }
    return text;
}

}  // namespace

CardEjector::CardEjector(VolumeService& volumes, CardMessages& messages, Sleeper sleeper)
    : m_volumes(volumes), m_messages(messages), m_sleeper(sleeper ? std::move(sleeper) : SleepOnThisThread) {}

int32_t CardEjector::EjectCards(const StringList& folders) {
    int32_t succeeded = 0;
    int32_t failed = 0;
    const DriveLetterTable letters = m_volumes.DriveLetters();
    // A video camera's card gives a folder for each of its movie folders; its drive goes once.
    std::set<char> handled;
    for (const std::string& item : folders) {
        if (item.empty()) continue;
        const char letter = letters.LetterOf(item);
        if (letter == '\0' || !handled.insert(letter).second) continue;
        if (m_volumes.TypeOf(letter) != DriveType::Removable) continue;
        if (EjectDrive(letter)) {
            ++succeeded;
            continue;
        }
        ++failed;
        m_messages.ShowWarning(EjectFailedMessage(letter));
    }
    if (failed > 0) return failed;
    return succeeded > 0 ? 0 : -1;
}

bool CardEjector::EjectDrive(char letter) {
    DriveType type = m_volumes.TypeOf(letter);
    if (type != DriveType::Removable && type != DriveType::CdRom) return false;
    std::unique_ptr<VolumeHandle> volume = m_volumes.OpenVolume(letter);
    if (!volume) return false;
    bool dismounted = LockWithRetries(*volume) && volume->Dismount();
    if (dismounted && volume->AllowRemoval()) volume->Eject();
    bool closed = volume->Close();
    return closed && dismounted;
}

// The wait follows every failed attempt, the last one included.
bool CardEjector::LockWithRetries(VolumeHandle& volume) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (volume.Lock()) return true;
        m_sleeper(kLockRetryWait);
    }
    return false;
}

std::string CardEjector::EjectFailedMessage(char letter) const { return FillLetter(m_ejectFailedText, letter); }

}  // namespace kalvo
