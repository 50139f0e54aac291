#pragma once

#include <string>

#include "app/dialog_template.h"

namespace kalvo {

// The "[dialog N]" section of a language module that reads back as `dialog`, header line included;
// a start for a translation and the other half of the format's round trip.
std::string WriteDialogSection(const DialogTemplate& dialog);

}  // namespace kalvo
