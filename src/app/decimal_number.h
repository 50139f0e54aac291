#pragma once

#include <cstdint>
#include <string_view>

namespace kalvo {

// The leading decimal integer of `text`: white space skipped, an optional sign, then digits up to the
// first other character; 0 when there are no digits. A value beyond the 32-bit range is held at the
// nearest end of it, where the C library's reading would be undefined.
int32_t ReadDecimalInt(std::string_view text);

}  // namespace kalvo
