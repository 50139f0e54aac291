/*
 * Chooses the source folders: the first condition that holds decides, even if its list is empty.
 */
#include "engine/model/run_input.h"

namespace kalvo {

StringList RunInput::SourceFolders() const {
    if (IsDrop()) return {};
    if (settings.b_auto_detect) return cards;
    if (settings.b_manual_detect) return settings.indir;
    return {};
}

}  // namespace kalvo
