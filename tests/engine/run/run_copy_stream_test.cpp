#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/run/run_import_fixture.h"
#include "platform/file_fault_hook.h"

namespace kalvo::test {
namespace {

bool IsPendingCopyName(const std::string& name) {
    return name.rfind(".kalvo-", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Watches the pending copies in one folder each time a copy writes: the most that lay there at once,
// the most bytes they held then, and how many copies were begun. A copy's first write may run
// `onBegun` with the number begun so far. Asked from whichever thread copies.
class PendingCopyWatch : public FileFaultHook {
public:
    explicit PendingCopyWatch(std::string folder, std::function<void(int)> onBegun = {})
        : m_folder(std::move(folder)), m_on_begun(std::move(onBegun)) {
        SetFileFaultHook(this);
    }
    ~PendingCopyWatch() override { SetFileFaultHook(nullptr); }

    int FaultFor(FileOperation operation, const std::string& path) override {
        if (operation != FileOperation::Write) return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        int files = 0;
        uint64_t bytes = 0;
        std::error_code error;
        for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
            if (!IsPendingCopyName(item.path().filename().string())) continue;
            ++files;
            const uintmax_t size = std::filesystem::file_size(item.path(), error);
            if (!error) bytes += size;
        }
        m_most_files = std::max(m_most_files, files);
        m_most_bytes = std::max(m_most_bytes, bytes);
        if (m_begun.insert(path).second && m_on_begun) m_on_begun(static_cast<int>(m_begun.size()));
        return 0;
    }

    int MostFiles() const { return m_most_files; }
    uint64_t MostBytes() const { return m_most_bytes; }
    int Begun() const { return static_cast<int>(m_begun.size()); }

private:
    const std::string m_folder;
    const std::function<void(int)> m_on_begun;
    std::mutex m_mutex;
    int m_most_files = 0;
    uint64_t m_most_bytes = 0;
    std::set<std::string> m_begun;
};

class CopyStreamTest : public ImportRunTest {
protected:
    // Pictures P0 to P<count - 1>, a second apart; only the first one lies on its side.
    std::vector<std::string> AddPictures(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back(AddPicture("P" + std::to_string(i) + ".JPG", "2024:05:01 10:00:0" + std::to_string(i),
                                       static_cast<uint32_t>(i + 1), i == 0 ? 6 : 0));
        }
        return paths;
    }

    // The turn of the first picture waits until `pending` copies lie beside their names in the output
    // folder (a run that never gets there is let go after about 20 s, so that it fails instead of
    // hanging), notes how many it saw, and turns the picture with the usual command.
    void HoldFirstTurnUntil(int pending) {
        const std::string script = m_temp / "holding-turn";
        ASSERT_TRUE(WriteTextFile(
            script, "#!/bin/sh\n"
                    "pending() { ls -A '" + Out() + "' | grep -c '^\\.kalvo-.*\\.tmp$'; }\n"
                    "if mkdir '" + m_temp / "held" + "' 2>/dev/null; then\n"
                    "  until=$(($(date +%s) + 20))\n"
                    "  while [ \"$(pending)\" -lt " + std::to_string(pending) + " ] && [ $(date +%s) -lt $until ]; do\n"
                    "    sleep 0.01\n"
                    "  done\n"
                    "  pending > '" + m_temp / "seen" + "'\n"
                    "fi\n"
                    "exec '" + m_input.turnCommand + "' \"$@\"\n"));
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        m_input.turnCommand = script;
    }

    // How many pending copies the held turn saw before it went on.
    std::string Seen() const { return ReadTextFile(m_temp / "seen"); }
};

class CopyAheadTest : public CopyStreamTest, public ::testing::WithParamInterface<int> {};

// The copies are made as fast as the card gives them, whatever the picture work is doing: while the
// first picture's turn is held, every later file is copied beside its name all the same, with one
// worker as with several. The files are then named and reported in file order.
TEST_P(CopyAheadTest, EveryFileIsCopiedWhileTheFirstPicturesWorkIsHeld) {
    m_input.pictureWorkers = GetParam();
    m_input.settings.b_orientation = 1;
    AddPictures(6);
    HoldFirstTurnUntil(6);

    Run();

    EXPECT_EQ(Seen(), "6\n");
    EXPECT_EQ(FilesIn(Out()).size(), 6u);
    ASSERT_EQ(m_view.outcomes.size(), 6u);
    for (size_t i = 0; i < m_view.outcomes.size(); ++i) {
        EXPECT_EQ(m_view.outcomes[i].index, i);
        EXPECT_EQ(m_view.outcomes[i].result, FileResult::Copied);
    }
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 6, .rotated = 1}));
}

INSTANTIATE_TEST_SUITE_P(Workers, CopyAheadTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// A cancel that comes while copies run ahead of the held picture work: no copy is begun after it,
// nothing is named or reported, every pending copy is removed and every source stays.
TEST_P(CopyAheadTest, CancelBeginsNoFurtherCopyAndNamesNothing) {
    m_input.pictureWorkers = GetParam();
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    s.b_deleteok = 1;
    const std::vector<std::string> sources = AddPictures(6);
    HoldFirstTurnUntil(3);
    PendingCopyWatch watch(Out(), [this](int begun) {
        if (begun == 3) m_cancel = true;
    });

    Run();

    EXPECT_TRUE(m_result.cancelled);
    // The first picture's turn begins once its copy was checked, on a check thread: it saw the three
    // copies, or the cancel came before it began at all.
    EXPECT_THAT(Seen(), ::testing::AnyOf("3\n", "")) << "the turn began with another number of copies";
    EXPECT_EQ(watch.Begun(), 3);
    EXPECT_TRUE(m_view.outcomes.empty());
    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{});
    for (const std::string& source : sources) EXPECT_TRUE(std::filesystem::exists(source)) << source;
}

struct WindowCase {
    const char* name;
    CopyWindow window;
    int expectedFiles;    // the pending copies that lie there at once, the held one's included
    uint64_t mostBytes;   // the most bytes they may hold at once
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class CopyWindowTest : public CopyStreamTest, public ::testing::WithParamInterface<WindowCase> {};

// The copies run ahead of held picture work until the window is full, and no further: a picture lying
// on its side, then movies of 100000 bytes, a picture alone being smaller than a movie.
TEST_P(CopyWindowTest, CopiesMadeAheadStayWithinTheWindow) {
    const WindowCase& c = GetParam();
    m_input.pictureWorkers = 2;
    m_input.copyWindow = c.window;
    m_input.settings.b_orientation = 1;
    const std::string picture = AddPictures(1)[0];
    ASSERT_LT(std::filesystem::file_size(picture), 50000u);
    for (int i = 1; i < 8; ++i) AddMovie("M" + std::to_string(i) + ".MOV", "2024:05:01 10:01:0" + std::to_string(i), 100000);
    HoldFirstTurnUntil(c.expectedFiles);
    PendingCopyWatch watch(Out());

    Run();

    EXPECT_EQ(Seen(), std::to_string(c.expectedFiles) + "\n");
    EXPECT_EQ(watch.MostFiles(), c.expectedFiles);
    EXPECT_LE(watch.MostBytes(), c.mostBytes);
    EXPECT_EQ(watch.Begun(), 8);
    EXPECT_EQ(FilesIn(Out()).size(), 8u);
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 8, .rotated = 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, CopyWindowTest,
    ::testing::Values(WindowCase{"Files", CopyWindow{.files = 3, .bytes = 1u << 30}, 3, 1u << 30},
                      // The picture and two movies fit in 250000 bytes; a third movie would not.
                      WindowCase{"Bytes", CopyWindow{.files = 32, .bytes = 250000}, 3, 250000},
                      WindowCase{"FileLargerThanTheWindowGoesAlone", CopyWindow{.files = 32, .bytes = 1000}, 1,
                                 100000}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvo::test
