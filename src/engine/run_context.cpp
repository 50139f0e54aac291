/*
 * Starts and cancels runs through atomic flags, and picks the folders a run works from.
 */
#include "engine/run_context.h"

#include "engine/picture_pool.h"
#include "engine/picture_turner.h"

namespace kalvo {

RunContext::RunContext(TextSource& texts, CardService& cards, RunClock& clock)
    : m_turn_command(DefaultTurnCommand()),
      m_picture_workers(DefaultPictureWorkers()), m_texts(texts), m_cards(cards), m_clock(clock) {}

bool RunContext::TryBeginRun() {
    bool idle = false;
    // Test and set are one atomic step, so of two simultaneous starts one fails.
    if (!m_worker_alive.compare_exchange_strong(idle, true)) return false;
    // Cleared before m_running is set: RequestCancel acts only while that is true, so a cancel of
    // this run is not wiped out here.
    m_cancel = false;
    m_running = true;
    return true;
}

StringList SourceFolders(const ImportSettings& settings, const RunContext& context) {
    if (settings.b_auto_detect) return context.m_card_dirs;
    if (settings.b_manual_detect) return settings.indir;
    return {};
}

void RunContext::RequestCancel() {
    if (m_running) m_cancel = true;
}

}  // namespace kalvo
