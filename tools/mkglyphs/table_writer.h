#pragma once

#include <string>
#include <vector>

#include "mkglyphs/glyph_extruder.h"

namespace mkglyphs {

// Writes the meshes of codes `firstCode` onwards as a C++ source of static tables: one vertex array
// and one index list per glyph, and the lookup tables by code - firstCode that the program's
// scene/glyph_tables.h declares. False with `error` set when the file cannot be written.
bool WriteTables(const std::string& path, const std::string& fontName, int firstCode, const std::vector<Mesh>& meshes,
                 std::string& error);

}  // namespace mkglyphs
