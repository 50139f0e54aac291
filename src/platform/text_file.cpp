#include "platform/text_file.h"

#include "platform/file_bytes.h"
#include "platform/whole_file_read.h"

namespace kalvo {

ReadResult ReadFileText(const std::string& path, std::string& content) {
    return ReadWholeFile(path, kTextFileLimit, content);
}

bool ReplaceFileText(const std::string& path, const std::string& content) {
    // No flush: these files hold settings, never a picture, and a flush at the end of an import waits
    // for the gigabytes just copied to reach the disk. The rename still keeps a normal run from ever
    // leaving a half-written file, and ext4 (auto_da_alloc, on by default) commits a replacing
    // rename only after the new bytes.
    return ReplaceFileBytes(path, reinterpret_cast<const uint8_t*>(content.data()), content.size(),
                            FlushMode::None);
}

}  // namespace kalvo
