#pragma once

// Helpers of the metadata readers' tests: a reader run over bytes in memory, the same bytes cut or
// patched, and a file's read count.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/naming/media_bytes.h"
#include "engine/naming/media_info_reader.h"
#include "engine/naming/shooting_info.h"
#include "platform/file_reader.h"

namespace kalvo::test {

struct MediaRead {
    bool ok = false;
    ShootingInfo info;
    uint64_t steps = 0;  // of the work budget
};

inline MediaRead ReadMediaBytes(const std::vector<uint8_t>& data, MediaFormat format) {
    // An exact-size copy, so that the address checker of a sanitizer build catches a read past the end.
    const std::vector<uint8_t> copy(data);
    MediaBytes bytes(copy.data(), copy.size());
    MediaRead read;
    read.ok = ReadMediaInfoFrom(read.info, bytes, format);
    read.steps = bytes.Steps();
    return read;
}

// How many reads the reader of `format` makes of the file at `path`; -1 when it cannot be opened.
inline int ReadsOf(const std::string& path, MediaFormat format, MediaRead& read) {
    FileReader file;
    if (!file.Open(path)) return -1;
    MediaBytes bytes(file);
    read.ok = ReadMediaInfoFrom(read.info, bytes, format);
    return bytes.Reads();
}

inline std::vector<uint8_t> Cut(std::vector<uint8_t> data, size_t size) {
    data.resize(size < data.size() ? size : data.size());
    return data;
}

// `data` with the 32-bit value at `at` replaced, big- or little-endian.
inline std::vector<uint8_t> Patched32(std::vector<uint8_t> data, size_t at, uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
    return data;
}

// Where `text` first stands in `data`; data.size() when it does not.
inline size_t Find(const std::vector<uint8_t>& data, const std::string& text) {
    for (size_t i = 0; i + text.size() <= data.size(); ++i) {
        if (std::equal(text.begin(), text.end(), data.begin() + static_cast<long>(i))) return i;
    }
    return data.size();
}

}  // namespace kalvo::test

#include <gtest/gtest.h>
#include <optional>

namespace kalvo::test {

// One row of a reader's table: the bytes and what the reader must make of them. A row that fails
// expects the reason too, when it names one.
struct MediaCase {
    const char* name;
    std::vector<uint8_t> data;
    bool ok;
    int64_t time = -1;
    std::string maker = kMakerPlaceholder;
    std::string model = kModelPlaceholder;
    int32_t orientation = 0;
    std::optional<ExifReason> reason = std::nullopt;
};

inline void ExpectCases(const std::vector<MediaCase>& cases, MediaFormat format) {
    for (const MediaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MediaRead read = ReadMediaBytes(c.data, format);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.ok, read.info.reason == ExifReason::Ok);
        if (c.reason) {
            EXPECT_EQ(read.info.reason, *c.reason);
        }
        if (!c.ok) continue;
        EXPECT_EQ(read.info.shootingTime, c.time);
        EXPECT_EQ(read.info.maker, c.maker);
        EXPECT_EQ(read.info.model, c.model);
        EXPECT_EQ(read.info.orientation, c.orientation);
    }
}

}  // namespace kalvo::test
