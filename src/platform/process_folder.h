#pragma once

#include <string>

namespace kalvo {

// The process's current folder, without a trailing separator (except the root "/"); empty when it
// cannot be obtained.
std::string CurrentFolder();

// Makes `folder` the process's current folder; false when it cannot.
bool SetCurrentFolder(const std::string& folder);

}  // namespace kalvo
