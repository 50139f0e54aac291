#include "app/system_card_service.h"

namespace kalvo {

SystemCardService::SystemCardService(std::unique_ptr<VolumeService> volumes, const ImportSettings& settings,
                                     std::string ejectFailedText, Warn warn)
    : m_volumes(std::move(volumes)), m_settings(settings), m_ejector(*m_volumes, *this), m_warn(std::move(warn)) {
    // Even when empty: a language module that lacks the text gives an empty text, as for every number.
    m_ejector.SetEjectFailedText(std::move(ejectFailedText));
}

int SystemCardService::EjectCards(const std::string& folderList) { return m_ejector.EjectCards(folderList); }

std::string SystemCardService::PollCards() {
    std::string cardDirs;
    kalvo::PollCards(*m_volumes, m_settings.m_CHECK_OTHERTHANDCIM ? CardFolder::Root : CardFolder::Dcim, cardDirs);
    return cardDirs;
}

char SystemCardService::DriveLetterOf(const std::string& path) { return m_volumes->DriveLetterOf(path); }

}  // namespace kalvo
