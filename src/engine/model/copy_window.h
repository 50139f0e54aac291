#pragma once

#include <cstddef>
#include <cstdint>

namespace kalvo {

// How far the copy stream of a run may read ahead of the files it has finished (named and reported):
// the files begun and not yet finished, and their bytes. The copies wait on the disk beside their
// names, not in memory; a file that is larger than `bytes` by itself goes alone.
struct CopyWindow {
    // Each file in flight may hold its picture at one eighth (about 0.6 MB for 12 megapixels) once its
    // work is done, until its turn to be finished comes.
    size_t files = 32;
    // Copies made ahead are read again by the picture work, and should still be in the page cache
    // then; a cancelled run removes them all.
    uint64_t bytes = uint64_t{128} << 20;
};

}  // namespace kalvo
