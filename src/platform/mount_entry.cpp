#include "platform/mount_entry.h"

#include <sstream>

#include "platform/whole_file_read.h"

namespace kalvo {

namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes space, tab, newline and backslash in paths as a backslash and three octal digits.
std::string DecodeOctalEscapes(const std::string& field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is copied as it stands.
        bool escape = field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
                      IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3]);
        if (!escape) {
            decoded += field[i];
            continue;
        }
        // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
        int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
        decoded += static_cast<char>(value);
        // Skips the digits, so a decoded backslash never starts another escape.
        i += 3;
    }
    return decoded;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

// Fields: id parent major:minor root mount-point options [optional fields...] - type source options
bool ParseLine(const std::string& line, MountEntry& entry) {
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < 6) return false;
    // The number of optional fields varies, so the fields after them are found from the lone "-".
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    // Also refuses a line without "-", where separator has reached fields.size().
    if (separator + 2 >= fields.size()) return false;
    entry.device = fields[2];
    entry.root = DecodeOctalEscapes(fields[3]);
    entry.mountPoint = DecodeOctalEscapes(fields[4]);
    entry.fsType = fields[separator + 1];
    entry.source = DecodeOctalEscapes(fields[separator + 2]);
    return true;
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        MountEntry entry;
        if (ParseLine(line, entry)) entries.push_back(std::move(entry));
    }
    return entries;
}

// A machine with many containers can hold thousands of mounts; the table is read whole all the same.
std::vector<MountEntry> ReadMountInfo(const std::string& path) {
    constexpr size_t kMountTableLimit = size_t{64} << 20;
    std::string text;
    ReadWholeFile(path, kMountTableLimit, text);
    return ParseMountInfo(text);
}

}  // namespace kalvo
