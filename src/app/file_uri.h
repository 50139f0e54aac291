#pragma once

#include <optional>
#include <string>

namespace kalvo {

// The local path a file URI names, as a desktop hands a medium or a folder to the program it opens
// ("file:///media/kai/EOS_DIGITAL", percent escapes decoded); empty for any other word, for a file
// URI of another host, and for one whose escapes are broken or decode to a NUL byte.
std::optional<std::string> LocalPathOfFileUri(const std::string& word);

}  // namespace kalvo
