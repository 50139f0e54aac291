#pragma once

namespace kalvo {

// How a read of a whole file up to a limit ended.
enum class ReadResult {
    Read,        // every byte of the file
    Cut,         // the first `limit` bytes; the rest of the file was not read
    Missing,     // no file at the path
    Unreadable,  // the path is not a regular file (a folder, a FIFO, a device) or could not be read
};

}  // namespace kalvo
