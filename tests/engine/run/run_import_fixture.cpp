/*
 * Prepares a card folder and settings, carries out an import run against the fakes and reads its
 * effects back for the assertions. Tests add files and adjust the input first, then run, then look
 * at the log, the summary counts or the output folder. The log grows over the whole test, while
 * the input's counters pass from one run to the next.
 */
#include "engine/run/run_import_fixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/run/run_import.h"
#include "mkcard/mkcard.h"
#include "platform/files.h"

namespace kalvo {
// Stands in the namespace of its argument type, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const FileProblem& problem, std::ostream* out) {
    *out << StepName(problem.step) << ": " << problem.reason;
}
}  // namespace kalvo

namespace kalvo::test {

void PrintTo(const SummaryCounts& c, std::ostream* out) {
    *out << "{copied " << c.copied << ", deleted " << c.deleted << ", thumbs " << c.thumbs << ", rotated "
         << c.rotated << ", errors " << c.errors << ", serials " << c.serials << ", thumbSerials " << c.thumbSerials
         << ", skips " << c.skips << ", backups " << c.backups << ", backups failed " << c.backupsFailed
         << ", companions " << c.companions << "}";
}

ImportRunTest::ImportRunTest() {
    ImportSettings& s = m_input.settings;
    s.b_auto_detect = 0;
    s.b_manual_detect = 1;
    s.indir = {Card()};
    s.outdir = Out();
    s.thumbdir = m_temp / "thumbs/";
    s.b_eject = 0;
    // Only the card folder is made here; the output and thumbnail folders are merely named in the
    // settings.
    std::filesystem::create_directories(Card());
}

std::string ImportRunTest::AddPicture(const std::string& name, const std::string& shot, uint32_t seed,
                                      int orientation) {
    // The shot time goes into both the EXIF tag and the file time, so the two agree.
    mkcard::PictureSpec recipe;
    recipe.seed = seed;
    recipe.exif.dateTimeOriginal = mkcard::AsciiTag{shot};
    recipe.exif.orientation = orientation;
    const std::string path = Card() + name;
    EXPECT_TRUE(mkcard::WriteJpeg(path, recipe, mkcard::LocalTimeOf(shot))) << path;
    return path;
}

std::string ImportRunTest::AddMovie(const std::string& name, const std::string& time, uint64_t bytes) {
    const std::string path = Card() + name;
    EXPECT_TRUE(mkcard::WriteMovie(path, bytes, mkcard::LocalTimeOf(time))) << path;
    return path;
}

// Every run begins closing once, settles after that (the window enables its controls by the run's
// phase) and ends with its last event.
void ImportRunTest::Run() {
    // Marks where this run's lines begin, so that a second run in the same test is not checked
    // against the first one's lines.
    const auto logged = static_cast<std::ptrdiff_t>(m_log.size());
    // Clears a cancel left by an earlier run. A test that wants to cancel must therefore do so
    // while the run is under way, not before calling this.
    m_cancel = false;
    m_output = RunImport(m_input, RunServices{m_texts, m_cards, m_clock}, m_cancel, m_view, m_view);
    m_result = m_output.result;
    m_input.counters = m_output.counters;
    const std::vector<std::string> run(m_log.begin() + logged, m_log.end());
    const auto starts = [](const char* prefix) {
        return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
    };
    EXPECT_EQ(std::count_if(run.begin(), run.end(), starts("Closing: ")), 1);
    EXPECT_EQ(std::count_if(run.begin(), run.end(), starts("Settled: ")), 1);
    // Compares positions in the log: the first closing line must come before the first settled
    // line.
    EXPECT_LT(std::find_if(run.begin(), run.end(), starts("Closing: ")),
              std::find_if(run.begin(), run.end(), starts("Settled: ")));
    // Must be an ASSERT, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run.front(), "Started");
    EXPECT_EQ(run.back(), "Ended");
}

std::vector<std::string> ImportRunTest::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : m_log) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

bool ImportRunTest::Logged(const std::string& line) const {
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
}

SummaryCounts ImportRunTest::Summary() const {
    SummaryCounts c;
    const std::vector<std::string> summaries = Lines("Summary: T117(");
    if (summaries.empty()) {
        ADD_FAILURE() << "no summary was shown";
        return c;
    }
    // After several runs the log holds several summaries; the latest one counts.
    const std::string& text = summaries.back();
    double megabytes = 0;
    int hours = 0, minutes = 0, seconds = 0;
    // All nine values must parse, but megabytes and the time are read only to check the form and
    // then dropped. "Summary: T117(2|0|0|0|0|0.0|0|0|0)" gives copied 2 and zeros for the other
    // counts.
    EXPECT_EQ(std::sscanf(text.c_str(), "Summary: T117(%d|%d|%d|%d|%d|%lf|%d|%d|%d)", &c.copied, &c.deleted, &c.thumbs,
                          &c.rotated, &c.errors, &megabytes, &hours, &minutes, &seconds),
              9)
        << text;
    // This part and the ones below are optional: where a text is absent, its counts keep their
    // zeros. With "T118(2|1)" appended, serials becomes 2 and thumbSerials 1.
    if (const size_t at = text.find("T118("); at != std::string::npos) {
        std::sscanf(text.c_str() + at, "T118(%d|%d)", &c.serials, &c.thumbSerials);
    }
    if (const size_t at = text.find("T119("); at != std::string::npos) {
        std::sscanf(text.c_str() + at, "T119(%d)", &c.skips);
    }
    if (const size_t at = text.find("T312("); at != std::string::npos) {
        std::sscanf(text.c_str() + at, "T312(%d|%d)", &c.backups, &c.backupsFailed);
    }
    if (const size_t at = text.find("T421("); at != std::string::npos) {
        std::sscanf(text.c_str() + at, "T421(%d)", &c.companions);
    }
    return c;
}

std::vector<std::string> ImportRunTest::FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened yields an end iterator instead
    // of throwing, hence an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so sorting is what lets tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

Contents ImportRunTest::TagFiles(const std::string& folder, const std::map<std::string, std::string>& known,
                                 const std::string& unknown) {
    Contents contents;
    for (const std::string& name : FilesIn(folder)) {
        // Asked before reading, because opening a link would follow it to its target. The target
        // is not looked at, so a link to an existing file gets the same tag. The folder must end
        // in a separator, as names are appended directly.
        if (std::filesystem::is_symlink(folder + name)) {
            contents[name] = "dangling";
            continue;
        }
        const std::string bytes = ReadTextFile(folder + name);
        std::string tag = unknown;
        for (const auto& [knownTag, knownBytes] : known) {
            // The search goes on after a match: if two known entries hold the same bytes, the tag
            // that sorts last wins.
            if (bytes == knownBytes) tag = knownTag;
        }
        contents[name] = tag;
    }
    return contents;
}

}  // namespace kalvo::test
