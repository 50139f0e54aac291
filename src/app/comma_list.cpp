#include "app/comma_list.h"

namespace kalvo {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

size_t SkipBlanks(const std::string& text, size_t from) {
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    return from;
}

// Reads a quoted item starting at `from` (blanks first allowed). True when the item is closed and
// followed, after blanks, by a "," or the end of the text; `item` is then its text and `next` the
// position of that "," (npos at the end). Neither quote nor comma can be the second byte of a
// double-byte character, so the bytes are looked at one by one.
bool ReadQuotedItem(const std::string& text, size_t from, std::string& item, size_t& next) {
    size_t at = SkipBlanks(text, from);
    if (at >= text.size() || text[at] != kQuote) return false;
    std::string read;
    for (++at;;) {
        const size_t quote = text.find(kQuote, at);
        if (quote == std::string::npos) return false;
        read.append(text, at, quote - at);
        if (quote + 1 < text.size() && text[quote + 1] == kQuote) {
            read += kQuote;
            at = quote + 2;
            continue;
        }
        at = SkipBlanks(text, quote + 1);
        if (at < text.size() && text[at] != kComma) return false;
        item = std::move(read);
        next = at < text.size() ? at : std::string::npos;
        return true;
    }
}

bool NeedsQuotes(const std::string& item) {
    std::string unused;
    size_t next = 0;
    return item.find(kComma) != std::string::npos || ReadQuotedItem(item, 0, unused, next);
}

std::string Quoted(const std::string& item) {
    std::string quoted(1, kQuote);
    for (char c : item) {
        if (c == kQuote) quoted += kQuote;
        quoted += c;
    }
    return quoted + kQuote;
}

}  // namespace

StringList ParseCommaList(const std::string& text) {
    StringList items;
    if (text.empty()) return items;
    for (size_t from = 0;;) {
        std::string item;
        size_t next = 0;
        if (!ReadQuotedItem(text, from, item, next)) {
            next = FindSeparator(text, ",", from);
            item = text.substr(from, next == std::string::npos ? std::string::npos : next - from);
        }
        items.Append(item);
        if (next == std::string::npos) return items;
        from = next + 1;
    }
}

std::string FormatCommaList(const StringList& items) {
    if (items.Count() == 1 && items.At(0).empty()) return Quoted(std::string());
    std::string text;
    for (size_t i = 0; i < items.Count(); ++i) {
        if (i != 0) text += kComma;
        text += NeedsQuotes(items.At(i)) ? Quoted(items.At(i)) : items.At(i);
    }
    return text;
}

}  // namespace kalvo
