#pragma once

#include <string>

namespace kalvo {

// Companions are the files beside a shot that belong to it: its sidecar (NAME.XMP, or an editor's
// NAME.EXT.xmp), its thumbnail (THM), its voice memo (WAV), its low-resolution proxy (LRV), its
// edit list (AAE), and in a camcorder's clip folder its clip's XML (C0001M01.XML beside C0001.MP4).
// Extensions compare without regard to case.

// True when a file named `name` in `folder` (ending in the separator) may be some shot's companion,
// by its name alone.
bool IsCompanionName(const std::string& folder, const std::string& name);

// True for an editor's sidecar NAME.EXT.xmp, which names the whole file it belongs to.
bool IsEditorSidecar(const std::string& name);

// The stem a shot's companions are matched by: its own, but one for a GoPro clip (GH or GX) and
// its proxy (GL).
std::string MatchingStem(const std::string& stem);

// The stem of the shot a companion named `name` in `folder` belongs to, as MatchingStem gives it: a
// clip's XML is named after the clip and "M" with two digits; every other companion shares its shot's
// stem.
std::string ShotStemOf(const std::string& folder, const std::string& name);

// True when the companion `companion` of `folder` belongs to the file `shot` of the same folder, by
// their names without regard to case (NAME.EXT.xmp to NAME.EXT, every other one by its shot's stem).
bool BelongsTo(const std::string& folder, const std::string& companion, const std::string& shot);

}  // namespace kalvo
