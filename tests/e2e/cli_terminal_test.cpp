// kalvo-cli with its output on a terminal, as a user's shell starts it: the line it redraws in place,
// and what a terminal that cannot redraw gets instead.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/pseudo_terminal.h"
#include "e2e/small_pictures.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kRedraw[] = "\r\033[K";
// A terminal whose size nobody set counts as 80 columns; a redrawn line leaves the last one free.
constexpr int kLineColumns = 79;

// The columns `text` takes, or -1 when it holds a byte that starts no whole UTF-8 character.
int ColumnsOfWholeCharacters(const std::string& text) {
    int columns = 0;
    std::mbstate_t state{};
    for (size_t at = 0; at < text.size();) {
        wchar_t wide = 0;
        const size_t length = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
        if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) || length == 0) return -1;
        columns += std::max(wcwidth(wide), 0);
        at += length;
    }
    return columns;
}

// The lines that were redrawn: what follows a redraw up to the carriage return of the next one. (A
// redraw followed by a whole line is a line of its own, as is the finished bar.)
std::vector<std::string> RedrawnLines(const std::string& shown) {
    std::vector<std::string> lines;
    for (size_t at = shown.find(kRedraw); at != std::string::npos; at = shown.find(kRedraw, at)) {
        at += std::string(kRedraw).size();
        const size_t end = shown.find_first_of("\r\n", at);
        if (end != std::string::npos && shown[end] == '\r') lines.push_back(shown.substr(at, end - at));
    }
    return lines;
}

class CliTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        ASSERT_TRUE(m_terminal.Valid());
        // Two shots of one second: the second is skipped under the default rule.
        ASSERT_TRUE(WriteSmallPicture(m_in + "A.JPG", {"2005:02:14 10:00:00", 1}));
        ASSERT_TRUE(WriteSmallPicture(m_in + "B.JPG", {"2005:02:14 10:00:00", 2}));
    }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    // Runs the import with `term` as TERM and returns what the terminal showed, its line ends as "\n".
    std::string RunShown(const std::string& term) {
        const ChildOutcome run =
            m_box.RunShownOnTerminal({"-autodetect", "off", "-indir", m_in, "-outdir", m_box / "out/"},
                                     m_terminal.FarPath(), {"TERM=" + term});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(m_terminal.WaitToShow("終了しました")) << m_terminal.Shown();
        std::string shown = m_terminal.Shown();
        for (size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at))
            shown.erase(at, 1);
        return shown;
    }

    std::string SkippedLine() const {
        return "スキップ " + m_in + "B.JPG -> " + (m_box / "out/050214_100000.JPG") +
               " (同名のファイルがあります)\n";
    }

    CliSandbox m_box;
    PseudoTerminal m_terminal;
    // Far wider than the terminal, in characters of two columns each.
    const std::string m_in =
        m_box / "in/夏の旅行の写真_北海道から沖縄まで_家族で行った記念の一枚一枚を整理する/";
};

// The folder being searched and the bar are one line each, redrawn in place: cut on a character
// boundary to the terminal's width in columns, wide characters counting two.
TEST_F(CliTerminal, RedrawnLinesFillTheWidthInColumnsAndEndOnWholeCharacters) {
    const std::string shown = RunShown("xterm");

    const std::vector<std::string> lines = RedrawnLines(shown);
    ASSERT_FALSE(lines.empty()) << shown;
    int widest = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const int columns = ColumnsOfWholeCharacters(line);
        EXPECT_GE(columns, 0);
        EXPECT_LE(columns, kLineColumns);
        widest = std::max(widest, columns);
    }
    // The searched folder is longer than the line: it fills it but for half of a wide character.
    EXPECT_GE(widest, kLineColumns - 1);
    // The skipped file is named with its reason between the redrawn lines, as in a pipe.
    EXPECT_THAT(shown, HasSubstr(SkippedLine()));
}

// A terminal that cannot go back on a line gets no escapes: one line a file, as a pipe gets.
TEST_F(CliTerminal, DumbTerminalGetsLinesWithoutEscapes) {
    const std::string shown = RunShown("dumb");

    EXPECT_THAT(shown, Not(HasSubstr("\033")));
    EXPECT_THAT(shown, Not(HasSubstr("\r")));
    EXPECT_THAT(shown,
                HasSubstr("コピー   " + m_in + "A.JPG -> " + (m_box / "out/050214_100000.JPG") + "\n"));
    EXPECT_THAT(shown, HasSubstr(SkippedLine()));
}

}  // namespace
}  // namespace kalvo::test
