#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/model/import_settings.h"
#include "platform/string_list.h"

namespace kalvo {

// The clean-up the main window applies to what the user types into its folder, name-pattern and
// size fields. Pure, so the window, the terminal front end and tests share it.

// `text` ending in the path separator: one is appended, and then every "*" becomes "_", unless the
// text already ends in a real separator (one that is not the second byte of a double-byte
// character), in which case it is returned as it is, "*" included. The empty text stays empty.
std::string NormalizeFolderPath(const std::string& text);

// A folder list with every item trimmed and passed through NormalizeFolderPath. Empty items keep their
// place ("a,,b" keeps its empty middle item, a trailing "," stays); a list of blanks alone is no list,
// as its text is the empty one.
StringList NormalizeFolderList(const StringList& folders);

// The folder list after the window's add button chose `folder`: the folder takes the place of an empty
// last item (a list that ends in ","), else it follows the last item; the list is then normalised.
StringList WithFolderAdded(const StringList& folders, const std::string& folder);
// The folder list after the window's remove button: without its last item, normalised.
StringList WithoutLastFolder(const StringList& folders);

// A name pattern: empty gives "%y%m%d_%H%M%S"; otherwise trimmed, ":" and "*" become "_", and a final
// ".jpg" in any case is cut off (the extension is added by the naming). Blanks only give an empty
// pattern, not the default.
std::string NormalizeNamePattern(const std::string& text);

// A thumbnail side brought into 16..3200.
int32_t ClampThumbnailSize(int32_t value);
// The leading decimal integer of `text` (0 when there is none), brought into 16..3200.
int32_t ThumbnailSizeFromText(std::string_view text);

// Applies the rules above to the settings that have a field on the main window: indir, outdir,
// thumbdir, naming, thumbnaming, thumbwidth and thumbheight. A front end without those fields calls
// it where the window would take its control values.
void NormalizeSettingsText(ImportSettings& settings);

}  // namespace kalvo
