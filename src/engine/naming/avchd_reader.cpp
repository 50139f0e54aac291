#include "engine/naming/avchd_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "engine/naming/exif_date_time.h"

namespace kalvo {

namespace {

constexpr uint8_t kMdpmIdentifier[] = {0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9,
                                       0x8C, 0xD6, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66};
constexpr char kMdpm[] = "MDPM";
constexpr size_t kMdpmSize = 4;
constexpr uint8_t kDateTag = 0x18;
constexpr uint8_t kTimeTag = 0x19;
constexpr size_t kEntrySize = 5;

constexpr size_t kTransportPacket = 188;
constexpr size_t kSourcePacket = 192;  // a 4-byte arrival time before each transport packet
constexpr uint8_t kSyncByte = 0x47;
// The first clip's SEI comes with its first picture, within the first few dozen packets; this is
// what is looked at, one read's worth.
constexpr uint64_t kStreamSearch = 64 * 1024;
constexpr uint64_t kClipInfoSearch = 16 * 1024;

// The two decimal digits of a BCD byte; -1 when a nibble is no digit.
int Bcd(uint8_t byte) {
    const int high = byte >> 4, low = byte & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// Where the MDPM block starts (its count byte), searching from `from`; `size` when there is none.
size_t FindMdpm(const uint8_t* data, size_t size, size_t from) {
    constexpr size_t kMarker = sizeof kMdpmIdentifier + kMdpmSize;
    for (size_t at = from; at + kMarker <= size; ++at) {
        if (std::memcmp(data + at, kMdpmIdentifier, sizeof kMdpmIdentifier) == 0 &&
            std::memcmp(data + at + sizeof kMdpmIdentifier, kMdpm, kMdpmSize) == 0)
            return at + kMarker;
    }
    return size;
}

// The block whose count byte is at `data`: its date when its two date entries are there and valid.
bool ReadBlockAt(ShootingInfo& info, const uint8_t* data, size_t size) {
    if (size == 0) return false;
    const size_t count = data[0];
    const uint8_t* date = nullptr;
    const uint8_t* time = nullptr;
    for (size_t i = 0; i < count && 1 + (i + 1) * kEntrySize <= size; ++i) {
        const uint8_t* entry = data + 1 + i * kEntrySize;
        if (entry[0] == kDateTag && date == nullptr) date = entry + 1;
        if (entry[0] == kTimeTag && time == nullptr) time = entry + 1;
    }
    if (date == nullptr || time == nullptr) return false;
    const int century = Bcd(date[1]), year = Bcd(date[2]), month = Bcd(date[3]);
    const int day = Bcd(time[0]), hour = Bcd(time[1]), minute = Bcd(time[2]), second = Bcd(time[3]);
    if (std::min({century, year, month, day, hour, minute, second}) < 0) return false;
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d:%02d:%02d %02d:%02d:%02d", century, year, month, day, hour, minute,
                  second);
    const int64_t shot = ParseExifDateTime(text);
    if (shot < 0) return false;
    info.shootingTime = shot;
    return true;
}

// H.264 puts a 3 after every two zero bytes that would otherwise be followed by 0 to 3.
std::vector<uint8_t> WithoutEmulationPrevention(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> plain;
    plain.reserve(data.size());
    int zeros = 0;
    for (uint8_t byte : data) {
        if (zeros >= 2 && byte == 3) {
            zeros = 0;
            continue;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        plain.push_back(byte);
    }
    return plain;
}

// The transport packets' payloads, gathered by packet identifier in the order they come.
std::map<uint16_t, std::vector<uint8_t>> Payloads(const uint8_t* data, size_t size) {
    std::map<uint16_t, std::vector<uint8_t>> payloads;
    const bool plain = data[0] == kSyncByte && (size < 2 * kTransportPacket || data[kTransportPacket] == kSyncByte);
    const size_t step = plain ? kTransportPacket : kSourcePacket;
    const size_t skip = step - kTransportPacket;
    for (size_t at = 0; at + step <= size; at += step) {
        const uint8_t* packet = data + at + skip;
        if (packet[0] != kSyncByte) break;
        const auto pid = static_cast<uint16_t>(((packet[1] & 0x1F) << 8) | packet[2]);
        const int control = (packet[3] >> 4) & 0x3;
        size_t start = 4;
        if (control == 2 || control == 3) start += 1 + packet[4];  // the adaptation field
        if (control == 0 || control == 2 || start >= kTransportPacket) continue;
        std::vector<uint8_t>& payload = payloads[pid];
        payload.insert(payload.end(), packet + start, packet + kTransportPacket);
    }
    return payloads;
}

}  // namespace

bool ReadMdpmBlock(ShootingInfo& info, const uint8_t* data, size_t size) {
    for (size_t at = FindMdpm(data, size, 0); at < size; at = FindMdpm(data, size, at)) {
        if (ReadBlockAt(info, data + at, size - at)) return true;
    }
    return false;
}

bool ReadAvchdStreamInfo(ShootingInfo& info, MediaBytes& bytes) {
    const uint64_t length = std::min(bytes.Size(), kStreamSearch);
    const uint8_t* data = bytes.At(0, length);
    if (data == nullptr || length < kTransportPacket) return FailRead(info, ExifReason::NoMetadata);
    const size_t size = static_cast<size_t>(length);
    if (data[0] != kSyncByte && (size < kSourcePacket || data[4] != kSyncByte))
        return FailRead(info, ExifReason::NoMetadata);
    for (const auto& [pid, payload] : Payloads(data, size)) {
        const std::vector<uint8_t> plain = WithoutEmulationPrevention(payload);
        if (ReadMdpmBlock(info, plain.data(), plain.size())) return true;
    }
    return FailRead(info, ExifReason::NoMetadata);
}

bool ReadClipInfo(ShootingInfo& info, MediaBytes& bytes) {
    const uint64_t length = std::min(bytes.Size(), kClipInfoSearch);
    const uint8_t* data = bytes.At(0, length);
    if (data == nullptr || length < 4 || std::memcmp(data, "HDMV", 4) != 0) return FailRead(info, ExifReason::NoMetadata);
    if (ReadMdpmBlock(info, data, static_cast<size_t>(length))) return true;
    return FailRead(info, ExifReason::NoMetadata);
}

}  // namespace kalvo
