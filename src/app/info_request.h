#pragma once

#include <string>
#include <vector>

namespace kalvo {

// What a command line asks for in place of a run.
enum class InfoRequest {
    None,
    Help,     // "--help" or its twin "-h": the usage
    Version,  // "--version": the program's name and version
};

// The first of "--help" (or "-h") and "--version" among `words` (the arguments after the program's
// name), wherever it stands: as with other Linux commands, either one answers the whole command line,
// whatever else it holds, and the program does nothing else.
InfoRequest InfoRequestIn(const std::vector<std::string>& words);

}  // namespace kalvo
