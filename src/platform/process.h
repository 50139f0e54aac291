#pragma once

#include <string>
#include <vector>

namespace kalvo {

// How a child process ended.
struct ProcessResult {
    bool started = false;  // false: the program could not be started (missing, not executable)
    int exitCode = -1;     // the exit status when it ended normally; -1 when a signal ended it
    std::string error;     // why it could not be started, as the system says it
};

// How the child uses its memory.
enum class ChildMemory {
    Ordinary,
    // Buffers of many megabytes, each filled once (a lossless turn of a camera picture): the child is
    // asked to back them with huge pages, which spares it most of the kernel's work of handing out
    // and clearing fresh pages. A caller's own setting of the C library's tunables is left as it is.
    LargeBuffers,
};

// Starts the program `argv[0]` with the argument vector `argv`, never through a shell, so no path or
// argument can be read as shell syntax. The child gets the caller's environment and current folder,
// none of the caller's open descriptors, and /dev/null for its standard input and output (it has no
// window to show them in). Waits without a time limit until the child has ended. The child is killed
// when the caller dies first (killed itself), so no helper of a killed run writes on after it.
ProcessResult RunProcess(const std::vector<std::string>& argv, ChildMemory memory = ChildMemory::Ordinary);

}  // namespace kalvo
