#pragma once

// Used inside src/platform only: where a file operation asks the installed fault hook, and how the
// failure of a file operation reads.

#include <string>

#include "platform/file_fault_hook.h"
#include "platform/reason_words.h"

namespace kalvo {

// The errno value the installed hook wants `operation` on `path` to fail with; 0 without a hook.
int InjectedFault(FileOperation operation, const std::string& path);

// Makes the next system call look as if it failed with the injected fault: true, with errno set,
// when the hook wants `operation` on `path` to fail.
bool Inject(FileOperation operation, const std::string& path);

// "<action> <path>: <the system's text for errno>", the reason a failed file operation gives.
std::string FileErrorText(ReasonWord action, const std::string& path, const std::string& argument = {});

}  // namespace kalvo
