#include "engine/copy_loop.h"

#include <algorithm>
#include <utility>

#include "engine/entry_copier.h"
#include "engine/run_context.h"
#include "engine/text_case.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

// The path without its extension, folded to lower case.
std::string FoldedStem(const std::string& path) {
    const size_t name = path.rfind(kPathSeparator);
    const size_t dot = path.rfind('.');
    const bool extension = dot != std::string::npos && (name == std::string::npos || dot > name);
    return WithLetterCase(extension ? path.substr(0, dot) : path, LetterCase::Lower);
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

// One worker runs every file from start to end before the next; more keep twice as many files in
// flight as there are workers, so that each finds work while the worker copies.
CopyLoop::CopyLoop(EntryCopier& copier, RunContext& context, int workers)
    : m_copier(copier), m_context(context), m_pool(workers), m_window(m_pool.Workers() == 1 ? 1 : 2 * m_pool.Workers()) {}

CopyLoop::~CopyLoop() { DropAll(); }

size_t CopyLoop::Run(size_t count) {
    size_t next = 0;
    size_t finished = 0;
    while (finished < count) {
        while (next < count && m_in_flight.size() < m_window && !m_context.m_cancel && MayStart(next)) Start(next++);
        if (m_in_flight.empty()) break;  // cancelled before the next file
        FileInFlight& oldest = *m_in_flight.front();
        if (oldest.job) {
            m_pool.Wait(*oldest.job);
            oldest.job.reset();
        }
        if (m_copier.Finish(oldest, count) == LoopStep::Stopped) break;
        m_in_flight.pop_front();
        ++finished;
    }
    DropAll();
    return finished;
}

bool CopyLoop::MayStart(size_t index) const {
    if (m_in_flight.empty()) return true;
    const std::vector<std::string> ours = NamesOf(m_context.m_files.Entry(index));
    return std::none_of(m_in_flight.begin(), m_in_flight.end(), [&ours](const auto& file) {
        std::vector<std::string> theirs = NamesOf(file->entry);
        theirs.push_back(file->outcome.dest);
        theirs.push_back(file->thumb);
        return NamesMayMeet(ours, theirs);
    });
}

void CopyLoop::Start(size_t index) {
    std::unique_ptr<FileInFlight> file = m_copier.Start(index);
    if (m_copier.Work().Wanted(*file)) {
        FileInFlight* started = file.get();
        const PictureWork& work = m_copier.Work();
        file->job = m_pool.Submit([&work, started] { work.Run(*started); });
    }
    m_in_flight.push_back(std::move(file));
}

void CopyLoop::DropAll() {
    for (const auto& file : m_in_flight) {
        if (file->job) m_pool.Drop(*file->job);
    }
    m_in_flight.clear();
}

}  // namespace kalvo
