#pragma once

#include <cstdint>
#include <string>

#include "platform/sleeper.h"

namespace kalvo {

// Creates every missing folder of `folder` (a path ending in the separator), level by level from the
// top. True when the folder is there afterwards; otherwise `reason` holds the first refusal of a level
// (a read-only file system, a file in the way), which is why every file meant for it fails.
bool CreateFolderPath(const std::string& folder, std::string& reason);

// Clears the read-only attribute of a copied file. A status write can fail for a moment while
// another program (a virus scanner, an indexer) holds the new file, so it is tried at most 3 times
// with a 500 ms wait after each failure. False, with the system's reason of the last attempt, when
// the file cannot be read (one attempt only) or every attempt failed.
bool MakeWritable(const std::string& path, std::string& reason, const Sleeper& sleep = SleepOnThisThread);

// Gives the file the last-write time `time` (standing for its creation time too), with the same
// attempts and the same result.
bool SetFileTimes(const std::string& path, int64_t time, std::string& reason,
                  const Sleeper& sleep = SleepOnThisThread);

}  // namespace kalvo
