/*
 * Builds the contents of video camera files in memory and writes them out as two kinds of card
 * folder. An AVCHD stream grows from the inside out: the date becomes an MDPM block, the block
 * goes into an SEI behind the parameter sets, a PES header goes in front, and the whole is cut
 * into 188-byte transport packets. One clock runs through a stream's packets, so they have to be
 * appended in file order. The clip-info file carries the same block as plain bytes. Both card
 * writers stop at the first failed write.
 */
#include "mkcard/camcorder_card.h"

#include <cstdio>

#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"

namespace kalvo::mkcard {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kMdpmIdentifier[] = {0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9,
                                       0x8C, 0xD6, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66};
constexpr size_t kPacket = 188;
// MakeAvchdStream's PMT spells this number out in bytes, so the two have to change together.
constexpr uint16_t kVideoPid = 0x1011;

// One decimal digit to each half of the byte: 59 becomes 0x59. Holds for 0 to 99 only, which is
// why the year goes in as two numbers.
uint8_t Bcd(int value) { return static_cast<uint8_t>(((value / 10) << 4) | (value % 10)); }

void Append(Bytes& bytes, std::initializer_list<uint8_t> more) { bytes.insert(bytes.end(), more); }

void AppendText(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// H.264 keeps start codes out of a NAL unit's bytes with a 3 after two zeros.
Bytes WithEmulationPrevention(const Bytes& plain) {
    Bytes coded;
    int zeros = 0;
    for (uint8_t byte : plain) {
        // Midnight in a date gives 00 00 00, which is coded as 00 00 03 00. The count restarts at
        // the 3, and the zero after it is the first of a new run.
        if (zeros >= 2 && byte <= 3) {
            coded.push_back(3);
            zeros = 0;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        coded.push_back(byte);
    }
    return coded;
}

// The first picture's elementary stream: AUD, SPS, PPS, then the SEI.
Bytes FirstPicture(const std::optional<std::string>& date, size_t seiOffset) {
    Bytes es;
    Append(es, {0, 0, 0, 1, 0x09, 0xF0});
    Append(es, {0, 0, 0, 1, 0x67, 0x64, 0x00, 0x28, 0xAC, 0xD9, 0x40, 0x78, 0x02, 0x27, 0xE5, 0x84});
    Append(es, {0, 0, 0, 1, 0x68, 0xEB, 0xEC, 0xB2, 0x2C});
    // Filler NAL units until the SEI starts where the recipe wants it.
    if (es.size() + 6 < seiOffset) {
        // Lands exactly on seiOffset: for 150, the 31 bytes so far become 35 with this header, 149
        // with the 0xFF bytes and 150 with the closing 0x80.
        Append(es, {0, 0, 1, 0x0C});
        while (es.size() + 1 < seiOffset) es.push_back(0xFF);
        es.push_back(0x80);
    }
    Bytes payload = date ? MakeMdpmBlock(*date) : Bytes(kMdpmIdentifier, kMdpmIdentifier + 16);
    // Payload type 5 is unregistered user data. Its size is taken before these three bytes and any
    // emulation-prevention bytes go in: 36 with an MDPM block, 16 with the identifier alone.
    payload.insert(payload.begin(), {0x06, 0x05, static_cast<uint8_t>(payload.size())});
    Bytes& sei = payload;
    sei.push_back(0x80);
    Append(es, {0, 0, 1});
    // The start code goes in uncoded, since this step would turn it into 0 0 3 1.
    const Bytes coded = WithEmulationPrevention(sei);
    es.insert(es.end(), coded.begin(), coded.end());
    return es;
}

Bytes TsPacket(uint16_t pid, bool start, int counter, const Bytes& payload, size_t& from) {
    Bytes packet{0x47, static_cast<uint8_t>((start ? 0x40 : 0) | (pid >> 8)), static_cast<uint8_t>(pid & 0xFF)};
    const size_t room = kPacket - 4;
    const size_t left = payload.size() - from;
    if (left >= room) {
        packet.push_back(static_cast<uint8_t>(0x10 | (counter & 0xF)));
        packet.insert(packet.end(), payload.begin() + from, payload.begin() + from + room);
        from += room;
        return packet;
    }
    // The last piece: an adaptation field of stuffing fills the packet.
    packet.push_back(static_cast<uint8_t>(0x30 | (counter & 0xF)));
    // The 1 is the length byte itself. The 17-byte PAT leaves 184 - 17 - 1 = 166: a flags byte and
    // 165 times 0xFF. With 183 bytes left, the length byte alone fills the gap.
    const size_t stuffing = room - left - 1;
    packet.push_back(static_cast<uint8_t>(stuffing));
    if (stuffing > 0) {
        packet.push_back(0x00);
        packet.insert(packet.end(), stuffing - 1, 0xFF);
    }
    packet.insert(packet.end(), payload.begin() + from, payload.end());
    from = payload.size();
    return packet;
}

// The continuity counter starts at 0 in each call, so the tables and the picture each go in whole,
// in one call. `clock` belongs to the caller and runs on from call to call.
void AppendPackets(Bytes& stream, uint16_t pid, const Bytes& payload, bool sourcePackets, uint32_t& clock) {
    size_t from = 0;
    int counter = 0;
    while (from < payload.size()) {
        if (sourcePackets) {
            Append(stream, {static_cast<uint8_t>(clock >> 24), static_cast<uint8_t>(clock >> 16),
                            static_cast<uint8_t>(clock >> 8), static_cast<uint8_t>(clock)});
            clock += 1200;
        }
        const Bytes packet = TsPacket(pid, from == 0, counter++, payload, from);
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
}

// "YYYY:MM:DD HH:MM:SS"; false when it does not parse.
bool ParseDate(const std::string& date, int (&parts)[6]) {
    // Asks only for six numbers: ranges are not checked, and text after the seconds is ignored.
    return std::sscanf(date.c_str(), "%d:%d:%d %d:%d:%d", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4],
                       &parts[5]) == 6;
}

std::string Numbered(const char* pattern, size_t n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, static_cast<int>(n));
    return name;
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

Bytes MakeMdpmBlock(const std::string& date) {
    int d[6];
    if (!ParseDate(date, d)) return {};
    Bytes block(kMdpmIdentifier, kMdpmIdentifier + 16);
    AppendText(block, "MDPM");
    Append(block, {3});
    // The day goes with the time, not with the month: 2024:05:06 07:08:09 gives 18 09 20 24 05,
    // then 19 06 07 08 09.
    Append(block, {0x18, 0x09, Bcd(d[0] / 100), Bcd(d[0] % 100), Bcd(d[1])});
    Append(block, {0x19, Bcd(d[2]), Bcd(d[3]), Bcd(d[4]), Bcd(d[5])});
    Append(block, {0xE0, 0x01, 0x08, 0x00, 0x00});
    return block;
}

Bytes MakeAvchdStream(const AvchdSpec& recipe) {
    Bytes stream;
    uint32_t clock = 0x0A000000;
    // PAT: program 1 at PMT identifier 0x0100; PMT: H.264 video on kVideoPid.
    const Bytes pat{0x00, 0x00, 0xB0, 0x0D, 0x00, 0x00, 0xC1, 0x00, 0x00, 0x00, 0x01, 0xE1, 0x00, 0, 0, 0, 0};
    // The leading zero is the pointer field; 0xF0, 0x11 is 0x1011 under three reserved one bits.
    const Bytes pmt{0x00, 0x02, 0xB0, 0x12, 0x00, 0x01, 0xC1, 0x00, 0x00, 0xF0, 0x01,
                    0xF0, 0x00, 0x1B, 0xF0, 0x11, 0xF0, 0x00, 0, 0, 0, 0};
    AppendPackets(stream, 0x0000, pat, recipe.sourcePackets, clock);
    AppendPackets(stream, 0x0100, pmt, recipe.sourcePackets, clock);
    // A PES header of 14 bytes with a presentation time; the SEI then starts near the first packet's
    // end when the recipe splits it.
    Bytes pes{0x00, 0x00, 0x01, 0xE0, 0x00, 0x00, 0x81, 0x80, 0x05, 0x21, 0x00, 0x07, 0xD8, 0x61};
    // 184 - 14 - 20 = 150. The first packet then ends with the SEI's start code, its three leading
    // bytes and 14 bytes of the identifier; the last two identifier bytes open the next packet.
    const Bytes es = FirstPicture(recipe.date, recipe.splitSei ? kPacket - 4 - pes.size() - 20 : 0);
    pes.insert(pes.end(), es.begin(), es.end());
    pes.insert(pes.end(), 400, 0xA5);  // the picture's slice data, in short
    AppendPackets(stream, kVideoPid, pes, recipe.sourcePackets, clock);
    const Bytes null(kPacket - 4, 0xFF);
    // Counts 188 bytes a packet, without the time prefix, and rounds up: 4000 gives 22 packets.
    for (uint64_t written = 0; written < recipe.dataBytes; written += kPacket)
        AppendPackets(stream, 0x1FFF, null, recipe.sourcePackets, clock);
    return stream;
}

Bytes MakeClipInfo(const std::optional<std::string>& date) {
    Bytes info = TextBytes("HDMV0100");
    // Start addresses of the sequence, program, CPI, clip mark and extension data sections.
    Append(info, {0, 0, 0, 0xDC, 0, 0, 0x01, 0x00, 0, 0, 0x01, 0x40, 0, 0, 0x02, 0x00, 0, 0, 0x02, 0x10});
    // Pads to 0x210, the last address above, so that the block starts where the header puts the
    // extension data.
    info.resize(0x210, 0);
    if (date) {
        const Bytes block = MakeMdpmBlock(*date);
        info.insert(info.end(), block.begin(), block.end());
    }
    info.resize(info.size() + 32, 0);
    return info;
}

bool WriteAvchdCard(const std::string& root, const std::vector<std::string>& dates) {
    const std::string avchd = root + "/PRIVATE/AVCHD/";
    const std::string bdmv = avchd + "BDMV/";
    bool ok = WriteBytes(bdmv + "INDEX.BDM", TextBytes("INDX0100")) &&
              WriteBytes(bdmv + "MOVIEOBJ.BDM", TextBytes("MOBJ0100")) &&
              WriteBytes(bdmv + "PLAYLIST/00000.MPL", TextBytes("MPLS0100")) &&
              WriteBytes(bdmv + "BACKUP/INDEX.BDM", TextBytes("INDX0100")) &&
              WriteBytes(bdmv + "BACKUP/MOVIEOBJ.BDM", TextBytes("MOBJ0100"));
    for (size_t n = 0; ok && n < dates.size(); ++n) {
        const int64_t time = LocalTimeOf(dates[n]);
        AvchdSpec clip;
        clip.date = dates[n];
        clip.dataBytes = 4000;
        // Clip info depends on the date alone, so the backup gets the same bytes.
        ok = WriteBytes(bdmv + Numbered("CLIPINF/%05d.CPI", n), MakeClipInfo(dates[n]), time) &&
             WriteBytes(bdmv + "BACKUP/" + Numbered("CLIPINF/%05d.CPI", n), MakeClipInfo(dates[n]), time) &&
             WriteBytes(bdmv + Numbered("STREAM/%05d.MTS", n), MakeAvchdStream(clip), time);
    }
    return ok;
}

bool WriteXavcCard(const std::string& root, const std::vector<std::string>& dates) {
    const std::string m4root = root + "/PRIVATE/M4ROOT/";
    bool ok = WriteBytes(m4root + "MEDIAPRO.XML", TextBytes("<?xml version=\"1.0\"?>\n<MediaProfile/>\n")) &&
              WriteBytes(m4root + "STATUS.BIN", Bytes(64, 0));
    for (size_t n = 0; ok && n < dates.size(); ++n) {
        MovieSpec movie;
        movie.headerTime = MovieTimeOf(dates[n]);
        movie.mediaTime = movie.headerTime;
        movie.make = "Sony";
        movie.dataBytes = 3000;
        // Clips count from 1 here, C0001 first, where the AVCHD card starts at 00000.
        const std::string clip = Numbered("C%04d", n + 1);
        ok = WriteBytes(m4root + "CLIP/" + clip + ".MP4", MakeIsoMovie(movie)) &&
             WriteBytes(m4root + "CLIP/" + clip + "M01.XML",
                        TextBytes("<?xml version=\"1.0\"?>\n<NonRealTimeMeta><CreationDate value=\"" + dates[n] +
                                  "\"/></NonRealTimeMeta>\n")) &&
             WriteBytes(m4root + "THMBNL/" + clip + "T01.JPG", TextBytes("thumbnail of " + clip));
    }
    return ok;
}

}  // namespace kalvo::mkcard
