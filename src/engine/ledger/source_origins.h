#pragma once

#include <map>
#include <string>

#include "engine/ledger/import_record.h"
#include "engine/model/file_entry.h"
#include "platform/file_system_identity.h"

namespace kalvo {

// Where the ledger says a run's file came from: the card (the UUID of the file system holding it, or
// its label) and the path from that file system's root, so that a card is known again in another
// reader or under another mount point. A file on a file system with neither (a FUSE drive, tmpfs, a
// share) is known by the folder the run collected it from, and its path from there. A source that is
// its own card (a camera) says itself.
class SourceOrigins {
public:
    SourceOrigins() = default;
    explicit SourceOrigins(FileSystemIdentity identity) : m_identity(std::move(identity)) {}

    SourceIdentity Of(const FileEntry& entry);

private:
    // The files of one folder lie on one file system: each folder is looked up once a run.
    const FileSystemOrigin& OriginOf(const FileEntry& entry);

    FileSystemIdentity m_identity;
    std::map<std::string, FileSystemOrigin> m_of_folder;
};

}  // namespace kalvo
