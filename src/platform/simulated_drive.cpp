/*
 * Reads a drive's settings file line by line into a struct that starts with its defaults. Each
 * line is cut at its first "=", both halves are trimmed, and only a known key with a usable value
 * changes a field. When a key is repeated, its last usable value wins.
 */
#include "platform/simulated_drive.h"

#include <fstream>

namespace kalvo {

namespace {

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<uint64_t> ParseBytes(const std::string& text) {
    // Nineteen digits stay below 10^19, and 64 unsigned bits hold about 1.8 * 10^19, so the sum
    // below cannot overflow.
    if (text.empty() || text.size() > 19) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

void Apply(const std::string& key, const std::string& value, SimulatedDrive& drive) {
    if (key == "type") {
        if (value == "removable") drive.type = DriveType::Removable;
        if (value == "fixed") drive.type = DriveType::Fixed;
        if (value == "cdrom") drive.type = DriveType::CdRom;
        return;
    }
    if (key == "medium") {
        if (value == "present") drive.medium = true;
        if (value == "absent") drive.medium = false;
        return;
    }
    if (key == "capacity") {
        if (std::optional<uint64_t> bytes = ParseBytes(value)) drive.capacity = bytes;
        return;
    }
    if (key == "eject") {
        if (value == "ok") drive.eject = SimulatedEject::Ok;
        if (value == "busy") drive.eject = SimulatedEject::Busy;
        if (value == "fail") drive.eject = SimulatedEject::Fail;
        if (value == "refuse") drive.eject = SimulatedEject::Refuse;
    }
}

}  // namespace

SimulatedDrive ReadSimulatedDrive(const std::string& volumesFolder, char letter) {
    SimulatedDrive drive;
    std::ifstream in(volumesFolder + "/" + std::string(1, letter) + ".drive");
    std::string line;
    // A file that is missing or cannot be opened fails the first read, which leaves the defaults.
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The spaces in "type = fixed" are dropped here, and so is the "\r" of a Windows line
        // ending.
        Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), drive);
    }
    return drive;
}

}  // namespace kalvo
