/*
 * Sets up the state a front end shares with its runs and picks a run's source folders; detected
 * cards win when both detection settings are on.
 */
#include "engine/run/run_context.h"

#include "engine/pictures/picture_pool.h"
#include "engine/pictures/picture_turner.h"

namespace kalvo {

RunContext::RunContext(TextSource& texts, CardService& cards, RunClock& clock)
    : m_turn_command(DefaultTurnCommand()),
      m_picture_workers(DefaultPictureWorkers()), m_texts(texts), m_cards(cards), m_clock(clock) {}

StringList SourceFolders(const ImportSettings& settings, const StringList& cards) {
    if (settings.b_auto_detect) return cards;
    if (settings.b_manual_detect) return settings.indir;
    return {};
}

}  // namespace kalvo
