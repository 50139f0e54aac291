#include "engine/copy/collision_decider.h"

#include "platform/folder_lock.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

// How often a name is claimed again after another program took it between the collision rule and
// the claim; only a storm of concurrent imports gets that far.
constexpr int kClaimAttempts = 20;

}  // namespace

CollisionDecider::CollisionDecider(const ImportSettings& settings, const FileList& files)
    : m_settings(settings), m_pairs(files), m_shots(files) {}

// The serial numbers the rule gives are the copy's own until its file is finished, so that deciding
// again (after another program took the name) counts them once.
CollisionOutcome CollisionDecider::Decide(const FileEntry& entry, const std::string& source, DestinationCopy& copy,
                                          std::string* thumb) {
    copy.serials = ImportStats{};
    copy.basis.Clear();
    copy.keep.reset();
    copy.path = copy.where.Path();
    std::string ignoredThumb;
    std::string& thumbPath = thumb != nullptr ? *thumb : ignoredThumb;
    thumbPath = thumb != nullptr ? entry.ThumbPath() : std::string();
    // A copy without a folder fails as it is placed, whatever the rule would say of its bare name.
    copy.decision = CollisionOutcome::Copy;
    if (copy.where.folder.empty()) return copy.decision;
    ImportSettings other;
    const ImportSettings& rules = copy.where.rule == m_settings.collision_rule ? m_settings : other;
    if (&rules == &other) {
        other = m_settings;
        other.collision_rule = copy.where.rule;
    }
    copy.decision = entry.companionOf.empty()
                        ? m_pairs.Resolve(entry, source, copy.path, thumbPath, rules, copy.serials, copy.basis)
                        : DecideCompanion(entry, source, copy, rules);
    if (copy.decision != CollisionOutcome::Replace) return copy.decision;
    copy.keep = ReasonToKeep(entry, source, copy.path, rules);
    if (copy.keep) copy.decision = CollisionOutcome::Skip;
    return copy.decision;
}

// A companion never takes a name of its own: it goes beside its shot's copy under the name the shot
// took, or nowhere. When another file holds that name, only the overwrite rule replaces it (and then
// as safely as a shot replaces one); under the serial rule its shot chose a number free for both, so
// a file there now came after that choice and stays.
CollisionOutcome CollisionDecider::DecideCompanion(const FileEntry& entry, const std::string& source,
                                                   DestinationCopy& copy, const ImportSettings& rules) {
    const std::optional<std::string> path = m_shots.PathOf(entry, copy.where.folder);
    if (!path) {
        copy.keep = SkipReason::ShotNotImported;
        return CollisionOutcome::Skip;
    }
    copy.path = *path;
    if (!NameTaken(copy.path)) return CollisionOutcome::Copy;
    copy.basis.Note(copy.path);
    if (rules.m_SMARTREPLACE && SameContent(source, copy.path)) return CollisionOutcome::Skip;
    return rules.collision_rule == CollisionRule::Overwrite ? CollisionOutcome::Replace : CollisionOutcome::Skip;
}

bool CollisionDecider::DecideSkipAgain(const FileEntry& entry, const std::string& source, DestinationCopy& copy,
                                       std::string* thumb) {
    if (copy.decision != CollisionOutcome::Skip || copy.basis.Holds()) return false;
    Decide(entry, source, copy, thumb);
    return true;
}

// Under the overwrite rule two pictures of one second share a name; replacing the first one's copy
// would lose it, for good once its source is deleted. A run that deletes its sources cannot tell
// either whether a file it did not write (another import's copy, made at the same time from the same
// card, or an earlier import's) still has its picture anywhere else, so it replaces only a file that
// holds the same bytes as its own source: the picture whose copy stays on the card is reported.
std::optional<SkipReason> CollisionDecider::ReasonToKeep(const FileEntry& entry, const std::string& source,
                                                         const std::string& dest, const ImportSettings& rules) const {
    if (m_written.Holds(dest)) return SkipReason::HoldsThisRunsCopy;
    if (!rules.b_deleteok || rules.collision_rule == CollisionRule::AddSerial) return {};
    FileStatus status;
    // A dangling link or anything else that is no file holds no picture.
    if (!GetFileStatus(dest, status) || status.type != PathType::File || SameContent(entry.Origin(), source, dest))
        return {};
    return SkipReason::HoldsAnotherPicture;
}

FileResult CollisionDecider::Claim(const FileEntry& entry, const std::string& source, DestinationCopy& copy,
                                   std::string* thumb, std::string& reason) {
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        switch (ClaimOnce(copy, reason)) {
            case ClaimResult::Claimed: return FileResult::Copied;
            case ClaimResult::Failed: return FileResult::Failed;
            case ClaimResult::NameTaken: break;
        }
        // Another program (another import into the same library) took the name after the rule chose
        // it, or changed the file it was to replace: the rule decides again on what is there now.
        if (Decide(entry, source, copy, thumb) == CollisionOutcome::Skip) return FileResult::Skipped;
    }
    reason = ReasonText(ReasonWord::CopyNamesTaken);
    return FileResult::Failed;
}

// A file is replaced only while it is still the very file the rule decided to replace: another
// import may have renamed its own copy over the name since, files ahead of this claim. The check and
// the rename are one step for every import that locks the folder too.
ClaimResult CollisionDecider::ClaimOnce(DestinationCopy& copy, std::string& reason) {
    const ClaimMode mode = ClaimModeOf(copy.decision);
    if (mode == ClaimMode::NoReplace) return copy.transfer->Claim(copy.path, mode, reason);
    const FolderLock lock(copy.where.folder);
    if (!copy.basis.Holds()) return ClaimResult::NameTaken;
    return copy.transfer->Claim(copy.path, mode, reason);
}

ThumbnailResult CollisionDecider::SaveThumbnail(const PreparedThumbnail& thumbnail, std::string& thumb,
                                                int64_t fileTime, const Sleeper& sleep, ImportStats& stats,
                                                std::string& reason) {
    const ClaimMode mode = ThumbnailClaimMode(m_settings);
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (mode == ClaimMode::Replace && m_written.Holds(thumb)) {
            reason = ReasonText(ReasonWord::WouldReplaceOwnCopy, thumb);
            return ThumbnailResult::Failed;
        }
        reason.clear();
        const ThumbnailResult result = kalvo::SaveThumbnail(thumbnail, thumb, fileTime, mode, sleep, reason);
        if (result == ThumbnailResult::Written) m_written.Add(thumb);
        if (result != ThumbnailResult::NameTaken) return result;
        ResolveThumbnailCollision(thumb, m_settings, stats);
    }
    reason = ReasonText(ReasonWord::ThumbnailNamesTaken);
    return ThumbnailResult::Failed;
}

}  // namespace kalvo
