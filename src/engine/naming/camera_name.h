#pragma once

#include <string>

namespace kalvo {

// The maker as the readers store it: the EXIF text trimmed of white space at both ends and cut
// before its first space, so "NIKON CORPORATION" gives "NIKON".
std::string MakerFromExifText(const std::string& text);

// The model as the readers store it: the EXIF text trimmed of white space at both ends.
std::string ModelFromExifText(const std::string& text);

// Removes every \ / : * ? < > | " from `text`, stepping over double-byte characters whole, since a
// trail byte may equal one of them.
void RemoveInvalidNameChars(std::string& text);

// A maker or model text made safe to stand in a path: the characters that file names may not hold
// and control characters are removed; a text that is then empty, "." or ".." would name no folder
// or the parent folder, so `placeholder` stands in for it.
std::string CleanCameraName(const std::string& text, const std::string& placeholder);

}  // namespace kalvo
