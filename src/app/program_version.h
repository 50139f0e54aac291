#pragma once

namespace kalvo {

// The version of this build, such as "0.1".
const char* ProgramVersion();

}  // namespace kalvo
