#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

// An initialisation file held in memory, read and edited as the Windows private-profile services do:
// section and key names are compared without regard to ASCII case and trimmed of blanks; a value is
// trimmed, and one pair of matching quotes around it is removed; the first matching section and the
// first matching key win. Writing a key that exists replaces that line in place; a new key goes
// after the last non-blank line of its section; a new section goes to the end of the file. Every
// other line (comments, blank lines, unknown keys and sections, text before the first section) is
// kept byte for byte. A file with CR LF line ends keeps them on the lines written here too, and a
// UTF-8 byte-order mark at its start stays there.
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(std::string_view text);

    // The file's text: every line followed by its line end.
    std::string Text() const;

    // The value of `key` in `section`, or nothing when the section or the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // The value, or `fallback` when the key is missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The value's leading decimal integer, or `fallback` when the key is missing or its value empty.
    int32_t GetInt(std::string_view section, std::string_view key, int32_t fallback) const;

    // Every key of `section` with its value (the first of a key written twice).
    std::map<std::string, std::string> Entries(std::string_view section) const;

    void SetString(std::string_view section, std::string_view key, std::string_view value);
    // Writes `value` as signed decimal text.
    void SetInt(std::string_view section, std::string_view key, int32_t value);

private:
    // The lines of one section: its header line and the lines up to the next header.
    struct SectionRange {
        size_t header;
        size_t end;  // one past the section's last line
    };

    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<size_t> FindKeyLine(const SectionRange& range, std::string_view key) const;
    std::string Line(std::string_view text) const;

    std::vector<std::string> m_lines;  // without their line ends; a CR of a CR LF end is kept here
    bool m_crlf = false;
    std::string m_bom;  // the UTF-8 byte-order mark the file began with, or nothing
};

}  // namespace kalvo
