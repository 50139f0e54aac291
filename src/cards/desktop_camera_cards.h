#pragma once

#include "platform/card_folder.h"
#include "platform/desktop_camera_mounts.h"
#include "platform/string_list.h"

namespace kalvo {

// The card list items of the phones and cameras the desktop mounted, in the form PollCards gives a
// drive's: the DCIM folder, or the folder holding it for CardFolder::Root, ending in the separator.
StringList DesktopCameraCards(const DesktopCameraMounts& cameras, CardFolder folder);

}  // namespace kalvo
