/*
 * Gives one import folder for each root the desktop mounts report, in their order; "DCIM" is
 * appended directly, so roots must end in a separator.
 */
#include "cards/desktop_camera_cards.h"

#include "platform/system_info.h"

namespace kalvo {

StringList DesktopCameraCards(const DesktopCameraMounts& cameras, CardFolder folder) {
    StringList cards;
    for (const std::string& root : cameras.CardFolders())
        cards.Append(folder == CardFolder::Root ? root : root + "DCIM" + kPathSeparator);
    return cards;
}

}  // namespace kalvo
