#pragma once

#include <cstdint>
#include "platform/sleeper.h"
#include <string>

namespace kalvo {


// Creates every missing folder of `folder` (a path ending in the separator), level by level from the
// top; nothing is reported, and the copy that follows shows whether it worked.
void CreateFolderPath(const std::string& folder);

// Clears the read-only attribute of a copied file. A status write can fail for a moment while
// another program (a virus scanner, an indexer) holds the new file, so it is tried at most 3 times
// with a 500 ms wait after each failure. False when the file cannot be read or every attempt failed.
bool MakeWritable(const std::string& path, const Sleeper& sleep = SleepOnThisThread);

// Gives the file the last-write time `time` (standing for its creation time too), with the same
// 3 attempts; nothing is reported, and a file whose status cannot be read is left alone.
void SetFileTimes(const std::string& path, int64_t time, const Sleeper& sleep = SleepOnThisThread);

}  // namespace kalvo
