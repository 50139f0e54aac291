// Command lines that stop kalvo-cli before anything is copied: refused words, and a confirmation that
// nobody can give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "e2e/pseudo_terminal.h"
#include "e2e/small_pictures.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class CliCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteSmallPicture(m_box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 11:58:10", 1}));
    }

    // Whatever stopped the run, the card keeps its file and stays in its drive.
    void ExpectNothingCopiedAndCardKept() const {
        EXPECT_FALSE(fs::exists(m_box / "out"));
        EXPECT_TRUE(fs::exists(m_box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG"));
    }

    CliSandbox m_box;
};

TEST_F(CliCommandLine, RefusedWordsStopWithTheirMessageAndExitTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> words;  // after a valid output folder
        const char* message;
    };
    const Case cases[] = {
        {"on/off option with another value",
         {"-autoexec", "-confirm", "yes"},
         "Illegal Option Error:\n-confirm\nyes\n"},
        {"value option as the last word", {"-outdir"}, "Illegal Option Error:\n-outdir\n\n"},
        {"unknown word, lower-cased", {"-FOO"}, "Unknown option : -foo\n"},
        {"control bytes in a word", {"-x\x1b[2J\nok"}, "Unknown option : -x\\x1b[2j\\nok\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"-autodetect", "on", "-outdir", m_box / "out/"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());

        ChildOutcome run = m_box.Run(arguments);

        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_THAT(run.out, IsEmpty());
        ExpectNothingCopiedAndCardKept();
    }
}

// The number of picture threads comes from the environment; a value that is not one is refused like
// a bad option, and nothing is imported with some other number instead.
TEST_F(CliCommandLine, WorkerCountThatIsNoNumberFromOneTo64IsACommandLineError) {
    for (const std::string value : {"abc", "0", "65", "4x"}) {
        SCOPED_TRACE(value);
        ChildOutcome run =
            m_box.Run({"-autodetect", "on", "-outdir", m_box / "out/"}, {"KALVO_WORKERS=" + value});

        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr("Kalvo エラー: Illegal Environment Error:\nKALVO_WORKERS=" + value +
                                       "\n(a number from 1 to 64)\n"));
        ExpectNothingCopiedAndCardKept();
    }
    // Control bytes in the value reach the terminal escaped, as in a refused word.
    ChildOutcome hostile =
        m_box.Run({"-autodetect", "on", "-outdir", m_box / "out/"}, {"KALVO_WORKERS=\x1b[2J"});
    EXPECT_EQ(hostile.exitCode, 2);
    EXPECT_THAT(hostile.err, HasSubstr("KALVO_WORKERS=\\x1b[2J\n"));

    ChildOutcome accepted = m_box.Run({"-autodetect", "on", "-outdir", m_box / "out/"}, {"KALVO_WORKERS=2"});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
    EXPECT_EQ(FilesUnder(m_box / "out"), std::vector<std::string>{"050214_115810.JPG"});
}

TEST_F(CliCommandLine, ConfirmationWithoutTerminalStopsTheRunAsDeclined) {
    ChildOutcome run = m_box.Run({"-autodetect", "on", "-confirm", "on", "-outdir", m_box / "out/"});

    EXPECT_EQ(run.exitCode, 1);
    // The plan and the waiting status; the question that nobody answers goes where the messages go,
    // since the output may be data.
    EXPECT_THAT(run.out, HasSubstr("確認待ちしています...\n中止します...\n中止しました\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("[y/N]")));
    EXPECT_THAT(run.err, HasSubstr("1個のファイルをコピーしますか? [y/N] \n"));
    EXPECT_THAT(run.out, Not(HasSubstr("終了しました")));
    ExpectNothingCopiedAndCardKept();
}

// The terminal asks and explains in the language of the module, like every other text.
TEST_F(CliCommandLine, QuestionAndHelpSpeakTheModulesLanguage) {
    m_box.InstallEnglish();
    ChildOutcome run = m_box.Run({"-autodetect", "on", "-confirm", "on", "-outdir", m_box / "out/"});
    EXPECT_THAT(run.out, HasSubstr("Waiting for confirmation...\n"));
    EXPECT_THAT(run.err, HasSubstr("Copy 1 files? [y/N] \n"));

    ChildOutcome help = m_box.Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const std::vector<std::string> lines = LinesOf(help.out);
    for (const char* option : {"-autodetect", "-indir", "-outdir", "-outfile", "-thumbnailoutdir", "-thumbnailoutfile",
                               "-thumbnailwidth", "-makethumbnails", "-rotatebyexif", "-deleteorg", "-confirm",
                               "-smartcopy", "-addsn", "-ow_addsn", "-ow_nocopy", "-ow_sndigits", "-ow_snchar",
                               "-accept", "-autoquit", "-autoexec", "-h, --help", "--version"}) {
        const std::string start = std::string("  ") + option + " ";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }),
                  1)
            << option;
    }
    ExpectNothingCopiedAndCardKept();
}

// With a terminal, the question is asked there, where its answer is read, and not in the output,
// which may go to a file or another program (kalvo-cli -confirm on | tee log).
TEST_F(CliCommandLine, QuestionIsAskedOnTheTerminalNotInTheOutput) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Valid());
    ASSERT_TRUE(terminal.Type("y\n"));

    ChildOutcome run =
        m_box.RunOnTerminal({"-autodetect", "on", "-confirm", "on", "-outdir", m_box / "out/"}, terminal.FarPath());

    EXPECT_TRUE(terminal.WaitToShow("1個のファイルをコピーしますか? [y/N] ")) << terminal.Shown();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("確認待ちしています...\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("[y/N]")));
    EXPECT_THAT(run.err, Not(HasSubstr("[y/N]")));
    EXPECT_EQ(FilesUnder(m_box / "out").size(), 1u);
}

// A language module whose window no screen could show is refused whole, as one that does not parse:
// the program's own texts serve, and standard error says why, once.
TEST_F(CliCommandLine, ModuleWithAWindowNoScreenShowsIsRefusedAndSaysWhyOnce) {
    const struct {
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {
        {"size\t327\t459", "size\t32767\t32767", "the size is a width and a height in 1..1024"},
        {"size\t327\t459\nfont\tMS Shell Dlg\t8", "size\t327\t459\nfont\tMS Shell Dlg\t255",
         "the font is a face name and a size in points (1..24)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        m_box.InstallEnglish(c.from, c.to);
        ChildOutcome run = m_box.Run({"-autodetect", "on", "-confirm", "on", "-outdir", m_box / "out/"});
        EXPECT_THAT(run.out, HasSubstr("確認待ちしています...\n"));
        // The module did not load, so the program speaks its own language.
        const std::string warning = "Kalvo 警告: " + m_box.ProgramFolder() + "/kalvo_en: line ";
        const size_t first = run.err.find(warning);
        ASSERT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << run.err;
        EXPECT_THAT(run.err.substr(first), HasSubstr(c.reason));
        ExpectNothingCopiedAndCardKept();
    }
}

// Installed, the shipped modules sit on their shelf and the locale chooses among them; a module in the
// user's settings folder is the user's own choice, and a refused word is told in the module's words.
TEST_F(CliCommandLine, LanguageComesFromTheUsersModuleElseTheLocale) {
    m_box.InstallModuleShelf();
    const std::string english = "usage: kalvo-cli ", japanese = "使い方: kalvo-cli ";
    const struct {
        std::vector<std::string> variables;  // of LANGUAGE, LC_ALL, LC_MESSAGES and LANG; the others removed
        std::string firstLine;
    } cases[] = {
        {{"LANG=ja_JP.UTF-8"}, japanese},
        {{"LANG=de_DE.UTF-8"}, english},
        {{}, english},
        {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, japanese},
        {{"LC_ALL=en_US.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"}, english},
        {{"LANGUAGE=ja:en", "LC_ALL=C.UTF-8"}, japanese},
    };
    for (const auto& c : cases) {
        std::vector<std::string> changes{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        changes.insert(changes.end(), c.variables.begin(), c.variables.end());
        SCOPED_TRACE(c.variables.empty() ? "no locale" : c.variables.front());
        ChildOutcome help = m_box.Run({"--help"}, changes);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_THAT(help.out, ::testing::StartsWith(c.firstLine));
        EXPECT_THAT(help.err, IsEmpty());
    }

    std::string module = ReadTextFile(std::string(KALVO_BIN_DIR) + "/modules/kalvo_en");
    module.replace(module.find("Unknown option : %s"), 19, "No such option: %s");
    ASSERT_TRUE(WriteTextFile(m_box / "home/.config/kalvo/kalvo_en", module));
    ChildOutcome refused = m_box.Run({"-nosuch"}, {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=ja_JP.UTF-8"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.err, HasSubstr("Kalvo error: No such option: -nosuch\nusage: kalvo-cli "));
    ExpectNothingCopiedAndCardKept();
}

TEST_F(CliCommandLine, VersionIsPrintedAlone) {
    ChildOutcome run = m_box.Run({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, ::testing::MatchesRegex("kalvo-cli [0-9]+\\.[0-9]+\n"));
    ExpectNothingCopiedAndCardKept();
}

// Either word (or -h, the twin of --help) answers the whole command line wherever it stands, before
// any other word is looked at, even one that would be refused.
TEST_F(CliCommandLine, HelpAndVersionAnswerTheWholeLineWhereverTheyStand) {
    const std::vector<std::string> lines[] = {
        {"-autodetect", "on", "-outdir", m_box / "out/", "--help"},
        {"-autoexec", "--help", "-deleteorg", "on"},
        {"-FOO", "--help"},
        {"-FOO", "-h", "-autoexec"},
        {"-autodetect", "on", "-outdir", m_box / "out/", "--version"},
        {"-confirm", "yes", "--version", "--help"},
        {"-confirm", "yes", "--version", "-h"},
    };
    for (const std::vector<std::string>& words : lines) {
        std::string shown;
        for (const std::string& word : words) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        ChildOutcome run = m_box.Run(words);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.err, IsEmpty());
        const bool help = std::find_if(words.begin(), words.end(), [](const std::string& w) {
                              return w == "--help" || w == "-h";
                          }) < std::find(words.begin(), words.end(), "--version");
        if (help) {
            EXPECT_THAT(run.out, HasSubstr("  --version "));
        } else {
            EXPECT_THAT(run.out, ::testing::MatchesRegex("kalvo-cli [0-9]+\\.[0-9]+\n"));
        }
        ExpectNothingCopiedAndCardKept();
    }
}

}  // namespace
}  // namespace kalvo::test
