#include "app/system_card_service.h"

namespace kalvo {

SystemCardService::SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn)
    : m_volumes(std::move(volumes)), m_ejector(*m_volumes, *this), m_warn(std::move(warn)) {
    // Even when empty: a language module that lacks the text gives an empty text, as for every number.
    m_ejector.SetEjectFailedText(std::move(ejectFailedText));
}

int SystemCardService::EjectCards(const StringList& folders) { return m_ejector.EjectCards(folders); }

StringList SystemCardService::PollCards(CardFolder folder) { return kalvo::PollCards(*m_volumes, folder); }

char SystemCardService::DriveLetterOf(const std::string& path) { return m_volumes->DriveLetterOf(path); }

std::string SystemCardService::CapacityLabel(char letter) { return kalvo::CapacityLabel(*m_volumes, letter); }

}  // namespace kalvo
