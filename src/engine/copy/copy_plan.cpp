/*
 * Settles what to do when a copy's name may already be taken, changing nothing on disk.
 * ResolveCollision sends a file down the serial path or the plain one, and content is read only
 * when the smart setting asks for it. The serial path walks numbered names through NextSerialName,
 * which rewrites the path in place once it meets a free one and otherwise leaves it alone. When a
 * basis is given, destination files are noted in it before they are compared, so that the caller
 * can test later whether the decision still holds.
 */
#include "engine/copy/copy_plan.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/folder_source.h"

namespace kalvo {

namespace {

// Capping at nine keeps the largest serial at 999999999, which fits a 32-bit int; ten nines would
// overflow LargestSerial and the counter in NextSerialName.
int SerialDigits(int column) {
    if (column <= 1) return 1;
    if (column >= 10) return 9;
    return column;
}

ContentTest ContentTestOf(bool smart) {
    return smart ? ContentTest::On : ContentTest::Off;
}

void Note(DecisionBasis* basis, const std::string& path) {
    if (basis != nullptr) basis->Note(path);
}

CollisionOutcome ResolveWithSerial(Source& from, const std::string& source, std::string& dest,
                                   const ImportSettings& settings, ImportStats& stats, DecisionBasis* basis) {
    bool smart = settings.m_SMARTREPLACE;
    // Here even a free name gets a number. Anything but Found is a skip, so with the smart test a
    // Duplicate also ends without a copy.
    if (settings.m_ALWAYSSN) {
        if (NextSerialName(dest, settings.m_serialChar, settings.m_serialColumn, ContentTestOf(smart), basis) !=
            SerialOutcome::Found)
            return CollisionOutcome::Skip;
        ++stats.serialCount;
        return CollisionOutcome::Copy;
    }
    if (!NameTaken(dest)) return CollisionOutcome::Copy;
    // Noted before the comparison reads it, so a file swapped in during the read still shows as a
    // changed version later.
    Note(basis, dest);
    if (smart && SameContent(from, source, dest)) return CollisionOutcome::Skip;
    switch (NextSerialName(dest, settings.m_serialChar, settings.m_serialColumn, ContentTestOf(smart), basis)) {
        case SerialOutcome::Found:
            ++stats.serialCount;
            return CollisionOutcome::Copy;
        case SerialOutcome::Duplicate:
            // The file at the unnumbered name also lives on under a number, so replacing it loses nothing.
            return CollisionOutcome::Replace;
        case SerialOutcome::None:
            break;
    }
    return CollisionOutcome::Skip;
}

// Duplicate and None both leave `thumb` and the count as they were. No basis is passed, so the
// picture's decision never depends on its thumbnail's name.
void ResolveThumbnail(std::string& thumb, const ImportSettings& settings, ImportStats& stats) {
    if (!settings.m_ALWAYSSN && !NameTaken(thumb)) return;
    if (NextSerialName(thumb, settings.m_serialChar, settings.m_serialColumn,
                       ContentTestOf(settings.m_SMARTREPLACE)) == SerialOutcome::Found)
        ++stats.thumbSerialCount;
}

CollisionOutcome ResolveWithoutSerial(Source& from, const std::string& source, const std::string& dest,
                                      const ImportSettings& settings, DecisionBasis* basis) {
    if (!NameTaken(dest)) return CollisionOutcome::Copy;
    // Noted ahead of both skips, because even the one that reads no content rests on this file
    // being there.
    Note(basis, dest);
    if (settings.collision_rule == CollisionRule::NoCopy) return CollisionOutcome::Skip;
    if (settings.m_SMARTREPLACE && SameContent(from, source, dest)) return CollisionOutcome::Skip;
    return CollisionOutcome::Replace;
}

}  // namespace

ClaimMode ClaimModeOf(CollisionOutcome outcome) {
    return outcome == CollisionOutcome::Replace ? ClaimMode::Replace : ClaimMode::NoReplace;
}

ClaimMode ThumbnailClaimMode(const ImportSettings& settings) {
    // Under the serial rule a thumbnail gets a free name like its picture; the other rules let it
    // replace an older thumbnail of the same name.
    return settings.collision_rule == CollisionRule::AddSerial ? ClaimMode::NoReplace : ClaimMode::Replace;
}

void ResolveThumbnailCollision(std::string& thumb, const ImportSettings& settings, ImportStats& stats) {
    if (settings.collision_rule == CollisionRule::AddSerial) ResolveThumbnail(thumb, settings, stats);
}

CollisionOutcome ResolveCollision(const std::string& source, std::string& dest, std::string& thumb,
                                  FileKind kind, const ImportSettings& settings, ImportStats& stats,
                                  DecisionBasis* basis) {
    return ResolveCollision(*FolderSource::Plain(), source, dest, thumb, kind, settings, stats, basis);
}

CollisionOutcome ResolveCollision(Source& from, const std::string& source, std::string& dest, std::string& thumb,
                                  FileKind kind, const ImportSettings& settings, ImportStats& stats,
                                  DecisionBasis* basis) {
    if (settings.collision_rule != CollisionRule::AddSerial)
        return ResolveWithoutSerial(from, source, dest, settings, basis);
    CollisionOutcome outcome = ResolveWithSerial(from, source, dest, settings, stats, basis);
    // A Replace gets here too, so the thumbnail may take a number while its picture keeps the
    // unnumbered name.
    if (outcome != CollisionOutcome::Skip && settings.b_thumb && kind == FileKind::Jpeg)
        ResolveThumbnail(thumb, settings, stats);
    return outcome;
}

SerialOutcome NextSerialName(std::string& path, const std::string& separator, int digits, ContentTest test,
                             DecisionBasis* basis) {
    if (path.rfind('.') == std::string::npos) return SerialOutcome::None;
    const int largest = LargestSerial(digits);
    for (int number = 1; number <= largest; ++number) {
        std::string candidate = NumberedPath(path, separator, digits, number);
        if (!NameTaken(candidate)) {
            path = candidate;
            return SerialOutcome::Found;
        }
        if (test == ContentTest::Off) continue;
        // Repeated for every candidate, but harmless: the basis keeps the first version noted for
        // a path.
        Note(basis, path);
        Note(basis, candidate);
        if (SameContent(path, candidate)) return SerialOutcome::Duplicate;
    }
    return SerialOutcome::None;
}

std::string NumberedPath(const std::string& path, const std::string& separator, int digits, int number) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return {};
    char text[16];
    // Digits 3 and number 7 give "007", so "a.jpg" with separator "_" becomes "a_007.jpg". Nine
    // digits and the terminator fit the buffer.
    std::snprintf(text, sizeof text, "%0*d", SerialDigits(digits), number);
    return path.substr(0, dot) + separator + text + path.substr(dot);
}

int LargestSerial(int digits) {
    int largest = 9;
    // Each round appends a nine: for 3 digits, 9 becomes 99, then 999.
    for (int i = 1; i < SerialDigits(digits); ++i) largest = largest * 10 + 9;
    return largest;
}

bool SameContent(const std::string& a, const std::string& b) {
    return SameContent(*FolderSource::Plain(), a, b);
}

bool SameContent(Source& source, const std::string& a, const std::string& b) {
    FileStatus statusA, statusB;
    if (!source.Status(a, statusA) || !GetFileStatus(b, statusB)) return false;
    // Differing sizes settle the answer without opening either file.
    if (statusA.type != PathType::File || statusB.type != PathType::File || statusA.size != statusB.size)
        return false;
    const std::unique_ptr<SourceFile> readerA = source.Open(a);
    FileReader readerB;
    if (!readerA || !readerB.Open(b)) return false;
    constexpr size_t kBlock = 1 << 16;
    std::vector<uint8_t> blockA(kBlock), blockB(kBlock);
    uint64_t compared = 0;
    for (;;) {
        size_t countA = readerA->Read(blockA.data(), kBlock);
        size_t countB = readerB.Read(blockB.data(), kBlock);
        // The counts are compared first, so memcmp never looks at bytes left over from an earlier
        // block.
        if (countA != countB || std::memcmp(blockA.data(), blockB.data(), countA) != 0) return false;
        compared += countA;
        // A short read is the end of the file or a read error; only the expected end is a match.
        if (countA < kBlock) return compared == statusA.size;
    }
}

}  // namespace kalvo
