/*
 * Treats the whole file, from byte 0 to its end, as one TIFF stream.
 */
#include "engine/naming/raw_tiff_reader.h"

#include "engine/naming/tiff_ifd_reader.h"

namespace kalvo {

bool ReadRawTiffInfo(ShootingInfo& info, MediaBytes& bytes) {
    return ReadTiffShootingInfo(info, bytes, 0, bytes.Size());
}

}  // namespace kalvo
