/*
 * Keeps one process-wide hook that file operations ask for an errno value before their system
 * call, and words errno for failure reasons.
 */
#include "platform/file_fault_hook.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/file_fault_point.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {
std::atomic<FileFaultHook*> g_hook{nullptr};
}  // namespace

void SetFileFaultHook(FileFaultHook* hook) {
    g_hook.store(hook);
}

int InjectedFault(FileOperation operation, const std::string& path) {
    // Loaded once, so a removal between the null test and the call cannot turn the pointer null.
    FileFaultHook* hook = g_hook.load();
    return hook == nullptr ? 0 : hook->FaultFor(operation, path);
}

bool Inject(FileOperation operation, const std::string& path) {
    const int fault = InjectedFault(operation, path);
    if (fault == 0) return false;
    errno = fault;
    return true;
}

std::string FileErrorText(ReasonWord action, const std::string& path, const std::string& argument) {
    // Saved first, since building the text may change errno.
    const int code = errno;
    return ReasonText(action, argument) + " " + path + ": " + std::generic_category().message(code);
}

}  // namespace kalvo
