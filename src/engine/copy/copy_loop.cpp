#include "engine/copy/copy_loop.h"

#include <algorithm>
#include <utility>

#include "engine/copy/entry_copier.h"
#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {
namespace {

// The path without its extension, folded to lower case.
std::string FoldedStem(const std::string& path) {
    return WithLetterCase(path.substr(0, ExtensionAt(path)), LetterCase::Lower);
}

std::vector<std::string> FoldedStems(const std::vector<std::string>& paths) {
    std::vector<std::string> stems;
    for (const std::string& path : paths) {
        if (!path.empty()) stems.push_back(FoldedStem(path));
    }
    return stems;
}

// Every path one file may read, take or leave behind: its source, its planned names and the names the
// collision rule gave it.
std::vector<std::string> NamesOf(const FileEntry& entry) {
    return {entry.SourcePath(), entry.DestPath(), entry.ThumbPath()};
}

uint64_t BytesOf(const FileEntry& entry) { return static_cast<uint64_t>(entry.size); }

// Every picture thread can have a file while the next one is copied.
CopyWindow WindowFor(CopyWindow window, int workers) {
    window.files = std::max(window.files, static_cast<size_t>(std::max(workers, 1)) + 1);
    return window;
}

}  // namespace

bool NamesMayMeet(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    const std::vector<std::string> theirStems = FoldedStems(theirs);
    for (const std::string& a : FoldedStems(ours)) {
        for (const std::string& b : theirStems) {
            if (a.starts_with(b) || b.starts_with(a)) return true;
        }
    }
    return false;
}

CopyLoop::CopyLoop(EntryCopier& copier, CopyJob& job)
    : m_copier(copier), m_job(job), m_window(WindowFor(job.window, job.pictureWorkers)), m_pool(job.pictureWorkers) {}

CopyLoop::~CopyLoop() { DropAll(); }

size_t CopyLoop::Run(size_t count) {
    size_t next = 0;
    size_t finished = 0;
    while (finished < count) {
        while (next < count && HasRoom(next) && !m_job.cancel && MayStart(next)) Start(next++);
        if (m_in_flight.empty()) break;  // cancelled before the next file
        FileInFlight& oldest = *m_in_flight.front();
        Await(oldest);
        if (m_copier.Finish(oldest, count) == LoopStep::Stopped) break;
        m_bytes_in_flight -= BytesOf(oldest.entry);
        m_in_flight.pop_front();
        ++finished;
    }
    DropAll();
    return finished;
}

bool CopyLoop::HasRoom(size_t index) const {
    if (m_in_flight.empty()) return true;
    return m_in_flight.size() < m_window.files &&
           m_bytes_in_flight + BytesOf(m_job.files.Entry(index)) <= m_window.bytes;
}

// A companion's names start with its shot's, so it waits for its shot like any file whose names may
// meet; the shot is named there too, since the companion's decision reads the name its shot took.
bool CopyLoop::MayStart(size_t index) const {
    if (m_in_flight.empty()) return true;
    const FileEntry entry = m_job.files.Entry(index);
    const std::vector<std::string> ours = NamesOf(entry);
    return std::none_of(m_in_flight.begin(), m_in_flight.end(), [&ours, &entry](const auto& file) {
        if (!entry.companionOf.empty() && entry.companionOf == file->entry.SourcePath()) return true;
        std::vector<std::string> theirs = NamesOf(file->entry);
        theirs.push_back(file->outcome.dest);
        theirs.push_back(file->thumb);
        return NamesMayMeet(ours, theirs);
    });
}

void CopyLoop::Start(size_t index) {
    std::unique_ptr<FileInFlight> file = m_copier.Start(index);
    if (file->Transfers()) {
        FileInFlight* started = file.get();
        file->copy = m_copies.Submit([this, started] { Copy(*started); });
    }
    m_bytes_in_flight += BytesOf(file->entry);
    m_in_flight.push_back(std::move(file));
}

void CopyLoop::Copy(FileInFlight& file) {
    // A cancelled run begins no further copy, as it began no further file before; the file is dropped
    // without a name or a report.
    if (m_job.cancel) return;
    m_copier.MakePendingCopy(file);
    if (!m_copier.ChecksCopies()) return QueueWork(file);
    FileInFlight* copied = &file;
    file.check = m_checks.Submit([this, copied] { Check(*copied); });
}

void CopyLoop::Check(FileInFlight& file) {
    if (m_job.cancel) return;
    m_copier.CheckPendingCopies(file);
    QueueWork(file);
}

void CopyLoop::QueueWork(FileInFlight& file) {
    const PictureWork& work = m_copier.Work();
    if (!work.Wanted(file)) {
        m_copier.MakeBackupCopies(file);
        return;
    }
    FileInFlight* copied = &file;
    const EntryCopier& copier = m_copier;
    file.job = m_pool.Submit([&work, &copier, copied] {
        work.Run(*copied);
        copier.MakeBackupCopies(*copied);
    });
}

// The tickets of the check and the picture work are written by the job before them before it ends,
// and read here only once that job has said so.
void CopyLoop::Await(FileInFlight& file) {
    if (file.copy) {
        m_copies.Wait(*file.copy);
        file.copy.reset();
    }
    if (file.check) {
        m_checks.Wait(*file.check);
        file.check.reset();
    }
    if (file.job) {
        m_pool.Wait(*file.job);
        file.job.reset();
    }
}

void CopyLoop::DropAll() {
    for (const auto& file : m_in_flight) {
        if (file->copy) m_copies.Drop(*file->copy);
        if (file->check) m_checks.Drop(*file->check);
        if (file->job) m_pool.Drop(*file->job);
    }
    m_in_flight.clear();
    m_bytes_in_flight = 0;
}

}  // namespace kalvo
