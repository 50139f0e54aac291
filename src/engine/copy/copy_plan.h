#pragma once

#include <string>

#include "engine/copy/decision_basis.h"
#include "engine/model/file_kind.h"
#include "engine/model/file_list.h"
#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "platform/source.h"
#include "platform/temporary_file.h"

namespace kalvo {

// What ResolveCollision decided for one file.
enum class CollisionOutcome {
    Copy,     // copy to the destination path, which a serial number may have changed; nothing is there
    Replace,  // copy and replace the file at the destination path, as the rule chose
    Skip,     // do not copy: the rule says so, the content is already there, or no serial number is free
};

// How a copy claims its name after the collision rule decided: only a Replace may replace a file, so a
// name that another program (another import) took meanwhile is never overwritten by accident.
ClaimMode ClaimModeOf(CollisionOutcome outcome);

// How a thumbnail claims its name under the rule of `settings`.
ClaimMode ThumbnailClaimMode(const ImportSettings& settings);

// Applies the serial rule to a thumbnail path again, after its name was taken meanwhile; counts a
// numbered name in `thumbSerialCount`. Does nothing under the other rules.
void ResolveThumbnailCollision(std::string& thumb, const ImportSettings& settings, ImportStats& stats);

// Applies the collision rule of `settings` to one file with source `source`, destination `dest`
// and thumbnail path `thumb`, against what the destination folders hold now. May change `dest` and
// (for a JPEG with thumbnails on) `thumb` to numbered variants, counting them in `serialCount` and
// `thumbSerialCount` of `stats`; a skip is counted by the caller. Finding that `source` and `dest`
// are the same file is left to the caller too. `basis`, when given, notes every file the decision
// rests on before it is looked at.
CollisionOutcome ResolveCollision(const std::string& source, std::string& dest, std::string& thumb,
                                  FileKind kind, const ImportSettings& settings, ImportStats& stats,
                                  DecisionBasis* basis = nullptr);
// The same for the file `source` of `from`, which reads it when its content is compared.
CollisionOutcome ResolveCollision(Source& from, const std::string& source, std::string& dest, std::string& thumb,
                                  FileKind kind, const ImportSettings& settings, ImportStats& stats,
                                  DecisionBasis* basis = nullptr);

// What NextSerialName found.
enum class SerialOutcome {
    Found,      // a numbered variant that no file occupies; the path was changed to it
    Duplicate,  // with the content test: the file at the unnumbered path has an identical numbered copy
    None,       // no free number within the digits, or the path has no "."; the path is unchanged
};

// Whether NextSerialName compares the unnumbered file with the numbered ones it passes.
enum class ContentTest { Off, On };

// Looks for the first free numbered variant of `path`: "<base><separator><number><.ext>", the number
// zero-padded to `digits` (taken as 1 when 1 or less, as 9 when 10 or more), counting from 1 so that
// gaps are filled first. A variant is free when nothing, not even a dangling link, is under its name.
// Changes nothing on disk. `basis`, when given, notes each numbered file compared with `path`.
SerialOutcome NextSerialName(std::string& path, const std::string& separator, int digits, ContentTest test,
                             DecisionBasis* basis = nullptr);

// The variant of `path` with serial number `number` as NextSerialName spells it, the digits clamped
// alike; empty when the path has no ".".
std::string NumberedPath(const std::string& path, const std::string& separator, int digits, int number);

// The largest serial number of `digits` digits, clamped as NextSerialName clamps them.
int LargestSerial(int digits);

// True when both files can be read, have the same size and the same bytes.
bool SameContent(const std::string& a, const std::string& b);
// The same for the file `a` of `source` and the file `b` of the file system.
bool SameContent(Source& source, const std::string& a, const std::string& b);

}  // namespace kalvo
