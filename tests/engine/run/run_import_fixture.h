#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/file_outcome.h"
#include "engine/model/import_settings.h"
#include "engine/model/run_input.h"
#include "engine/model/run_output.h"
#include "engine/model/run_result.h"
#include "engine/run/recording_view.h"
#include "engine/run/run_import.h"
#include "engine/run/run_fakes.h"
#include "support/temp_dir.h"

namespace kalvo {
// A failed step as a test failure shows it: "turn: <reason>".
void PrintTo(const FileProblem& problem, std::ostream* out);
}  // namespace kalvo

namespace kalvo::test {

// The counts a run's summary (texts 117 to 119, and 421) showed.
struct SummaryCounts {
    int copied = 0;
    int deleted = 0;
    int thumbs = 0;
    int rotated = 0;
    int errors = 0;
    int serials = 0;
    int thumbSerials = 0;
    int skips = 0;
    int backups = 0;        // the backups' line (312), when the run made backups
    int backupsFailed = 0;
    int companions = 0;  // text 421
    friend bool operator==(const SummaryCounts&, const SummaryCounts&) = default;
};
void PrintTo(const SummaryCounts& counts, std::ostream* out);

// What each file of a folder holds, by file name: a tag for its bytes (see ImportRunTest::TagFiles).
using Contents = std::map<std::string, std::string>;

// The collision rules, as case tables hand them to a run's settings.
inline void Serial(ImportSettings& s) { s.collision_rule = CollisionRule::AddSerial; }
inline void NoCopy(ImportSettings& s) { s.collision_rule = CollisionRule::NoCopy; }
inline void Overwrite(ImportSettings& s) { s.collision_rule = CollisionRule::Overwrite; }

// A card folder and an output folder in a fresh temporary folder, the worker's services as fakes
// writing into one call log, and settings for a manual run from the card into the output folder with
// nothing ejected.
class ImportRunTest : public ::testing::Test {
protected:
    ImportRunTest();

    // Folders, ending in the separator.
    std::string Card() const { return m_temp / "card/"; }
    std::string Out() const { return m_temp / "out/"; }

    // A small JPEG in the card folder, shot at `shot` ("YYYY:MM:DD HH:MM:SS", which is also its file
    // time) with `orientation` (0: no tag); returns its path.
    std::string AddPicture(const std::string& name, const std::string& shot, uint32_t seed = 1, int orientation = 0);
    // A stand-in movie whose file time is `time`; returns its path.
    std::string AddMovie(const std::string& name, const std::string& time, uint64_t bytes = 3000);

    // Carries out a run of m_input on this thread into m_output and m_result, and takes its counters
    // back into m_input as a front end does; checks that it began closing once.
    void Run();

    // The logged lines that start with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix) const;
    bool Logged(const std::string& line) const;
    // The counts of the last summary shown; fails the test when there was none.
    SummaryCounts Summary() const;
    // Names of the files in `folder`, sorted; empty when it does not exist.
    static std::vector<std::string> FilesIn(const std::string& folder);
    // Tags the files of `folder` by their bytes: a file holding the bytes of an entry of `known` gets
    // its tag, a symbolic link "dangling", any other file `unknown`.
    static Contents TagFiles(const std::string& folder, const std::map<std::string, std::string>& known,
                             const std::string& unknown);

    TempDir m_temp;
    CallLog m_log;
    FakeTexts m_texts;
    FakeCards m_cards{m_log};
    FakeClock m_clock{m_log};
    RunInput m_input = MachineRunInput();
    std::atomic<bool> m_cancel{false};
    RecordingView m_view{m_cancel, m_log};
    RunOutput m_output;
    RunResult m_result;
};

}  // namespace kalvo::test
