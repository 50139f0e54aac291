#pragma once

#include <chrono>

#include "engine/copy/file_transfer.h"
#include "engine/model/import_settings.h"
#include "engine/model/run_clock.h"
#include "platform/files.h"
#include "platform/sleeper.h"

namespace kalvo {

// How the settings of a run have every copy of its files made, whichever destination it is for.
inline SourceMode SourceModeOf(const ImportSettings& settings) {
    return settings.b_deleteok ? SourceMode::Delete : SourceMode::Keep;
}

// A file is recorded as imported only once its copy was read back from its disk equal to the card.
inline CopyCheck CopyCheckOf(const ImportSettings& settings) {
    return settings.b_verify || settings.b_skip_imported ? CopyCheck::Always : CopyCheck::WhenDeleting;
}

inline FlushMode FlushOf(const ImportSettings& settings) {
    return settings.b_deleteok ? FlushMode::Sync : FlushMode::None;
}

inline Sleeper SleeperOf(RunClock& clock) {
    return [&clock](std::chrono::milliseconds duration) { clock.Sleep(duration); };
}

}  // namespace kalvo
