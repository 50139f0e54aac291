#pragma once

#include <string>

namespace kalvo {

// The folder a folder browser opens at for a setting whose current value is `value` (a folder, or a
// folder pattern such as "/home/u/Pictures/%Y%m/"): the fixed part before the first pattern code,
// or its nearest ancestor that exists. A value that names no such folder below the root (empty,
// relative, a card no longer in) opens at `home`. A browser given no folder, or one that does not
// exist, opens at the process's current folder, which is the program's folder here.
std::string BrowseStartFolder(const std::string& value, const std::string& home);

}  // namespace kalvo
