/*
 * Hands out the build's KALVO_VERSION text through one function.
 */
#include "app/program_version.h"

namespace kalvo {

const char* ProgramVersion() { return KALVO_VERSION; }

}  // namespace kalvo
