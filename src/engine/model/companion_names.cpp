/*
 * Decides by name alone which files accompany a shot. BelongsTo reduces companion and shot to a
 * common stem and compares them in upper case, except for editor sidecars, which must match the
 * shot's whole name.
 */
#include "engine/model/companion_names.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/model/camcorder_folders.h"
#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

constexpr const char* kCompanionExtensions[] = {"XMP", "THM", "WAV", "LRV", "AAE"};

std::string StemOf(const std::string& name) { return name.substr(0, ExtensionAt(name)); }

// Without its dot; empty for a name without an extension.
std::string UpperExtension(const std::string& name) {
    const size_t dot = ExtensionAt(name);
    // The check comes before substr because a start position past the end of the name would throw.
    return dot >= name.size() ? std::string() : WithLetterCase(name.substr(dot + 1), LetterCase::Upper);
}

bool IsClipXml(const std::string& folder, const std::string& name) {
    return UpperExtension(name) == "XML" && CamcorderFolderOf(folder) == CamcorderFolder::ClipFolder;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// GoPro names a clip GH or GX (by its codec) and the clip's low-resolution proxy GL, with the same
// chapter and file number after the two letters.
std::string MatchingStem(const std::string& stem) {
    // Only G, then H, X or L, then six digits is rewritten: GX010042 and gl010042 both become
    // GH010042, while any other stem is returned unchanged.
    if (stem.size() != 8 || (stem[0] != 'G' && stem[0] != 'g')) return stem;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[1])));
    if (kind != 'H' && kind != 'X' && kind != 'L') return stem;
    if (!std::all_of(stem.begin() + 2, stem.end(), IsDigit)) return stem;
    return "GH" + stem.substr(2);
}

bool IsCompanionName(const std::string& folder, const std::string& name) {
    if (IsClipXml(folder, name)) return true;
    const std::string extension = UpperExtension(name);
    return std::any_of(std::begin(kCompanionExtensions), std::end(kCompanionExtensions),
                       [&extension](const char* known) { return extension == known; });
}

bool IsEditorSidecar(const std::string& name) {
    const std::string stem = StemOf(name);
    // In IMG_1.CR2.xmp the stem IMG_1.CR2 still has an extension, so it is an editor's sidecar; in
    // IMG_1.XMP it has none.
    return UpperExtension(name) == "XMP" && !UpperExtension(stem).empty();
}

std::string ShotStemOf(const std::string& folder, const std::string& name) {
    const std::string stem = StemOf(name);
    const size_t size = stem.size();
    // C0001M01.XML gives C0001. The size check leaves at least one character of the clip's name.
    if (IsClipXml(folder, name) && size > 3 && (stem[size - 3] == 'M' || stem[size - 3] == 'm') &&
        IsDigit(stem[size - 2]) && IsDigit(stem[size - 1]))
        return stem.substr(0, size - 3);
    return MatchingStem(stem);
}

bool BelongsTo(const std::string& folder, const std::string& companion, const std::string& shot) {
    const auto upper = [](const std::string& text) { return WithLetterCase(text, LetterCase::Upper); };
    // IMG_1.CR2.xmp belongs to IMG_1.CR2 but not to IMG_1.JPG beside it, although both share a
    // stem.
    if (IsEditorSidecar(companion)) return upper(StemOf(companion)) == upper(shot);
    return upper(ShotStemOf(folder, companion)) == upper(MatchingStem(StemOf(shot)));
}

}  // namespace kalvo
