#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalvo {

// The bytes an unprivileged writer can still put on the file system that holds `folder`; none when
// the folder cannot be asked (it is not there).
std::optional<uint64_t> FreeBytesOf(const std::string& folder);

}  // namespace kalvo
