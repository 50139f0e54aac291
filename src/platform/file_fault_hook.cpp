#include "platform/file_fault_hook.h"

#include <atomic>

#include "platform/file_fault_point.h"

namespace kalvo {

namespace {
std::atomic<FileFaultHook*> g_hook{nullptr};
}  // namespace

void SetFileFaultHook(FileFaultHook* hook) {
    g_hook.store(hook);
}

int InjectedFault(FileOperation operation, const std::string& path) {
    FileFaultHook* hook = g_hook.load();
    return hook == nullptr ? 0 : hook->FaultFor(operation, path);
}

}  // namespace kalvo
