#pragma once

// Video camera cards: no DCIM, the movies in the camera's own folders beside the clip-info, play-list
// and index files that the camera keeps of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvo::mkcard {

// The MDPM block of an AVCHD clip for the local date "YYYY:MM:DD HH:MM:SS": the SEI's 16-byte
// identifier, "MDPM", the entry count, the date (0x18) and time (0x19) entries in BCD and a maker
// entry (0xE0). Empty when the date does not parse.
std::vector<uint8_t> MakeMdpmBlock(const std::string& date);

struct AvchdSpec {
    std::optional<std::string> date;  // the MDPM date, local; none: the SEI holds no MDPM block
    bool sourcePackets = true;        // 192-byte packets as on a card (MTS); false: 188-byte (TS)
    bool splitSei = false;            // the SEI starts near a packet's end and goes on in the next
    uint64_t dataBytes = 0;           // of stand-in packets after the first picture's
};

// An AVCHD stream: a PAT, a PMT and the first picture's packets on the video identifier 0x1011 (a
// PES header, then access unit delimiter, SPS, PPS and the user-data SEI with the MDPM block), with
// the H.264 emulation-prevention bytes where its bytes need them; then null packets.
std::vector<uint8_t> MakeAvchdStream(const AvchdSpec& recipe);

// An AVCHD clip-info file: "HDMV0100", its offsets, and the MDPM block of `date` in its extension
// data; none: no block.
std::vector<uint8_t> MakeClipInfo(const std::optional<std::string>& date);

// Writes an AVCHD card under `root`, in PRIVATE/AVCHD/BDMV/ with the short names a FAT card holds:
// INDEX.BDM, MOVIEOBJ.BDM, PLAYLIST/00000.MPL, and for each of `dates` (numbered from 00000)
// CLIPINF/NNNNN.CPI with that date and STREAM/NNNNN.MTS; BACKUP/ holds copies of the index and
// clip-info files. False on failure.
bool WriteAvchdCard(const std::string& root, const std::vector<std::string>& dates);

// Writes an XAVC card under `root`: PRIVATE/M4ROOT/MEDIAPRO.XML, STATUS.BIN, and for each of `dates`
// CLIP/C000N.MP4 (an ISO movie with that UTC header time), CLIP/C000NM01.XML and THMBNL/C000NT01.JPG.
bool WriteXavcCard(const std::string& root, const std::vector<std::string>& dates);

}  // namespace kalvo::mkcard
