/*
 * Brings folder, name-pattern and thumbnail-size settings into one form. NormalizeSettingsText
 * applies the rules to a whole settings object in place; the list functions build a new list and
 * finish with NormalizeFolderList, so an edited list follows the same rules as a typed one.
 * Nothing here looks at the disk.
 */
#include "app/text_normalization.h"

#include "app/decimal_number.h"
#include "platform/string_list.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr const char* kDefaultNamePattern = "%y%m%d_%H%M%S";
constexpr int32_t kMinThumbnailSize = 16;
constexpr int32_t kMaxThumbnailSize = 3200;

void ReplaceAll(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
}

bool EndsWithJpgNoCase(const std::string& text) {
    size_t dot = text.rfind('.');
    // The last dot must start the final four bytes: in "a.jpg" it is at 1 of 5 and passes, while
    // "a.jpeg" leaves five and fails.
    if (dot == std::string::npos || text.size() - dot != 4) return false;
    const char* jpg = ".jpg";
    for (size_t i = 0; i < 4; ++i) {
        char c = text[dot + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != jpg[i]) return false;
    }
    return true;
}

}  // namespace

std::string NormalizeFolderPath(const std::string& text) {
    if (text.empty()) return text;
    bool endsInSeparator = text.back() == kPathSeparator;
    // In a double-byte encoding the second byte of a character can have the separator's value, so
    // the byte before it decides whether the text really ends in a separator.
    bool lastIsTrailByte = text.size() >= 2 && IsLeadByte(static_cast<unsigned char>(text[text.size() - 2]));
    if (endsInSeparator && !lastIsTrailByte) return text;
    std::string folder = text + kPathSeparator;
    ReplaceAll(folder, '*', '_');
    return folder;
}

StringList NormalizeFolderList(const StringList& folders) {
    StringList normalized;
    for (const std::string& item : folders) normalized.Append(NormalizeFolderPath(TrimWhiteSpace(item)));
    // Only a single empty item clears the list; two empty items stay two.
    if (normalized.Count() == 1 && normalized.At(0).empty()) normalized.Clear();
    return normalized;
}

StringList WithFolderAdded(const StringList& folders, const std::string& folder) {
    StringList added;
    for (size_t i = 0; i < folders.Count(); ++i) {
        // For "a" and an empty last item, adding "b" gives "a", "b"; an empty item further forward
        // is kept.
        const bool emptyLast = i + 1 == folders.Count() && folders.At(i).empty();
        if (!emptyLast) added.Append(folders.At(i));
    }
    added.Append(folder);
    return NormalizeFolderList(added);
}

StringList WithoutLastFolder(const StringList& folders) {
    StringList kept;
    // Written as `i + 1 < Count()` because `Count() - 1` would wrap around for an empty list.
    for (size_t i = 0; i + 1 < folders.Count(); ++i) kept.Append(folders.At(i));
    return NormalizeFolderList(kept);
}

std::string NormalizeNamePattern(const std::string& text) {
    if (text.empty()) return kDefaultNamePattern;
    std::string pattern = TrimWhiteSpace(text);
    ReplaceAll(pattern, ':', '_');
    ReplaceAll(pattern, '*', '_');
    // Trimming came first, so "x.jpg " also loses its extension. Only one is cut: "x.jpg.jpg"
    // becomes "x.jpg".
    if (EndsWithJpgNoCase(pattern)) pattern.resize(pattern.size() - 4);
    return pattern;
}

int32_t ClampThumbnailSize(int32_t value) {
    if (value <= kMinThumbnailSize) return kMinThumbnailSize;
    if (value >= kMaxThumbnailSize) return kMaxThumbnailSize;
    return value;
}

int32_t ThumbnailSizeFromText(std::string_view text) {
    // Text without a number reads as 0 and so becomes 16.
    return ClampThumbnailSize(ReadDecimalInt(text));
}

void NormalizeSettingsText(ImportSettings& settings) {
    settings.indir = NormalizeFolderList(settings.indir);
    // NormalizeFolderPath does not trim, so single folders are trimmed here, as
    // NormalizeFolderList does for its items.
    settings.outdir = NormalizeFolderPath(TrimWhiteSpace(settings.outdir));
    settings.thumbdir = NormalizeFolderPath(TrimWhiteSpace(settings.thumbdir));
    settings.m_backup_dir = NormalizeFolderPath(TrimWhiteSpace(settings.m_backup_dir));
    settings.naming = NormalizeNamePattern(settings.naming);
    settings.thumbnaming = NormalizeNamePattern(settings.thumbnaming);
    settings.thumbwidth = ClampThumbnailSize(settings.thumbwidth);
    settings.thumbheight = ClampThumbnailSize(settings.thumbheight);
}

}  // namespace kalvo
