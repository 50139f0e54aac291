#include "engine/handoff/hand_off_list.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/files.h"

namespace kalvo {

namespace {

constexpr const char* kHeader = "LUMRAEXPORT_001";
// The viewer reads lines into 8192-byte buffers: longer lines come in pieces of 8191 bytes.
constexpr size_t kLinePiece = 8191;

// The file as a text-mode read sees it: every CR LF becomes LF, a lone CR stays.
std::string AsTextMode(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(static_cast<char>(bytes[i]));
    }
    return text;
}

// The next line piece from `at`: up to and including a LF, at most kLinePiece bytes. The search for
// the LF stays within the piece, so that a list without line ends costs no more than one with them.
std::string NextPiece(const std::string& text, size_t& at) {
    std::string_view piece = std::string_view(text).substr(at, kLinePiece);
    const size_t lineFeed = piece.find('\n');
    if (lineFeed != std::string_view::npos) piece = piece.substr(0, lineFeed + 1);
    at += piece.size();
    return std::string(piece);
}

void CutAtLast(std::string& piece, char c) {
    size_t at = piece.rfind(c);
    if (at != std::string::npos) piece.erase(at);
}

}  // namespace

HandOffList::HandOffList(std::string folder, const std::string& tag)
    : m_path(std::move(folder) + "lumra_exp_" + tag + ".dat") {}

HandOffRead HandOffList::ReadFromFile(std::string* reason) {
    std::vector<uint8_t> bytes;
    std::string error;
    switch (ReadFileBytes(m_path, kFileLimit, bytes, error)) {
        case ReadResult::Read:
            break;
        case ReadResult::Missing:
            return HandOffRead::NoList;
        case ReadResult::Cut:
        case ReadResult::Unreadable:
            if (reason != nullptr) *reason = error;
            return HandOffRead::Unreadable;
    }
    const std::string text = AsTextMode(bytes);
    size_t at = 0;
    if (NextPiece(text, at) != std::string(kHeader) + "\n") return HandOffRead::NoList;
    m_paths.Clear();
    while (at < text.size()) {
        std::string piece = NextPiece(text, at);
        CutAtLast(piece, '\r');
        CutAtLast(piece, '\n');
        if (!piece.empty()) m_paths.Append(piece);
    }
    return HandOffRead::Read;
}

bool HandOffList::WriteToFile(std::string* reason) const {
    std::string text = std::string(kHeader) + "\r\n";
    for (const std::string& path : m_paths) text += path + "\r\n";
    // Flushed before it replaces the old list, so that a power cut cannot leave an empty file where
    // the entries of earlier runs were.
    return WriteFileAs(m_path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), FlushMode::Sync,
                       ClaimMode::Replace, reason) == ClaimResult::Claimed;
}

bool HandOffList::DeleteListFile() const { return DeleteFile(m_path); }

}  // namespace kalvo
