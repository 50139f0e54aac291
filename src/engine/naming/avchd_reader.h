#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/naming/media_bytes.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

// An AVCHD camera writes its clock into every clip as an "MDPM" block: the 16-byte identifier of an
// H.264 user-data SEI message, "MDPM", a count, and that many entries of a tag byte and four data
// bytes. Tag 0x18 holds a zone byte, the year's two BCD bytes and the month; tag 0x19 the day, hour,
// minute and second, all BCD, the camera's wall clock. The same block stands in the clip-info file
// (CLIPINF/NNNNN.CPI) of the clip.

// The shooting time of the MDPM block among the `size` bytes at `data` (the SEI's payload, with the
// stream's emulation-prevention bytes removed); true when a block with a whole, valid date was found.
bool ReadMdpmBlock(ShootingInfo& info, const uint8_t* data, size_t size);

// An AVCHD stream (MTS, M2TS): its 192-byte source packets (or plain 188-byte transport packets),
// whose payloads are gathered packet identifier by packet identifier from the first packets, where a
// camera puts the first picture's SEI, and searched for the MDPM block. Reads a bounded start of the
// file, whatever its size.
bool ReadAvchdStreamInfo(ShootingInfo& info, MediaBytes& bytes);

// A clip-info file (starts with "HDMV"): its first bytes searched for the MDPM block.
bool ReadClipInfo(ShootingInfo& info, MediaBytes& bytes);

}  // namespace kalvo
