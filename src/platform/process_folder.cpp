/*
 * Wraps the POSIX working-directory calls, turning a failure into an empty text or false.
 */
#include "platform/process_folder.h"

#include <unistd.h>

namespace kalvo {

std::string CurrentFolder() {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr) return {};
    return buffer;
}

bool SetCurrentFolder(const std::string& folder) {
    return chdir(folder.c_str()) == 0;
}

}  // namespace kalvo
