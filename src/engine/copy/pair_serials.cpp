/*
 * Gives files that share a pair key the same serial number under the AddSerial rule. The first
 * file of a key goes through the ordinary collision rule, and the serial it received is
 * remembered; later ones try that serial first and fall back to the ordinary rule when the name is
 * taken. Entries must therefore be resolved one after another, in file order.
 */
#include "engine/copy/pair_serials.h"

#include "platform/files.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// What `numbered` holds before its extension beyond what `planned` holds there.
std::string SerialOf(const std::string& planned, const std::string& numbered) {
    const size_t plannedStem = ExtensionAt(planned);
    const size_t numberedStem = ExtensionAt(numbered);
    // With "/a/P1.JPG" planned and "/a/P1_2.JPG" numbered, the result is "_2"; a path that does
    // not extend the planned stem gives an empty serial.
    if (numberedStem < plannedStem || numbered.compare(0, plannedStem, planned, 0, plannedStem) != 0) return {};
    return numbered.substr(plannedStem, numberedStem - plannedStem);
}

std::string WithSerial(const std::string& planned, const std::string& serial) {
    std::string path = planned;
    path.insert(ExtensionAt(planned), serial);
    return path;
}

}  // namespace

CollisionOutcome PairSerials::Resolve(const FileEntry& entry, const std::string& source, std::string& dest,
                                      std::string& thumb, const ImportSettings& settings, ImportStats& stats) {
    if (entry.pairKey.empty() || settings.collision_rule != CollisionRule::AddSerial)
        return ResolveCollision(source, dest, thumb, entry.kind, settings, stats);
    const auto first = m_first.find(entry.pairKey);
    // The first file may be resolved again after losing its name to another program; comparing
    // sources lets it take a new serial and update the record.
    const bool later = first != m_first.end() && first->second.source != source;
    if (later) {
        const std::string paired = WithSerial(dest, first->second.serial);
        if (!NameTaken(paired)) {
            dest = paired;
            if (!first->second.serial.empty()) ++stats.serialCount;
            if (settings.b_thumb && entry.kind == FileKind::Jpeg) ResolveThumbnailCollision(thumb, settings, stats);
            return CollisionOutcome::Copy;
        }
        if (settings.m_SMARTREPLACE && SameContent(source, paired)) {
            dest = paired;
            return CollisionOutcome::Skip;
        }
    }
    const std::string planned = dest;
    const CollisionOutcome outcome = ResolveCollision(source, dest, thumb, entry.kind, settings, stats);
    // A skipped file has no copy to pair with, and a later file's own serial must not displace the
    // first one's.
    if (!later && outcome != CollisionOutcome::Skip) m_first[entry.pairKey] = {source, SerialOf(planned, dest)};
    return outcome;
}

}  // namespace kalvo
