#pragma once

#include <string>

#include "engine/model/file_outcome.h"
#include "engine/model/text_source.h"

namespace kalvo {

// Why `outcome`, a skipped file, was skipped, from the string table, naming its destination as
// `dest` (the front end's spelling of outcome.dest). A file imported before is named with the local
// date of the run that imported it.
std::string SkipReasonText(const TextSource& texts, const FileOutcome& outcome, const std::string& dest);

}  // namespace kalvo
