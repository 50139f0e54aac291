#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// Where a file was found, as the fast path of the ledger matches it without reading its bytes.
struct SourceIdentity {
    std::string card;  // the card's file-system UUID, or its label when it has none
    std::string path;  // the file's path on the card, from the card's root
    uint64_t size = 0;
    int64_t time = 0;  // the file's last-write time, seconds since 1970 UTC
    friend bool operator==(const SourceIdentity&, const SourceIdentity&) = default;
};

// One file a run copied and verified: its content (size and hash), where it came from, where it went.
struct ImportRecord {
    // The content's hash as the caller's hash function gives it: bytes or hex text, kept as given and
    // compared byte for byte. With source.size it is the file's fingerprint.
    std::string hash;
    SourceIdentity source;
    std::string libraryPath;
    std::string backupPath;  // empty when the run made no backup
    int64_t runTime = 0;     // when the run started, seconds since 1970 UTC
    friend bool operator==(const ImportRecord&, const ImportRecord&) = default;
};

}  // namespace kalvo
