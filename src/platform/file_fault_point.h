#pragma once

// Used inside src/platform only: where a file operation asks the installed fault hook.

#include <string>

#include "platform/file_fault_hook.h"

namespace kalvo {

// The errno value the installed hook wants `operation` on `path` to fail with; 0 without a hook.
int InjectedFault(FileOperation operation, const std::string& path);

}  // namespace kalvo
