/*
 * Feeds lists of command-line words to InfoRequestIn and InfoRequestWordsIn and checks which
 * request, if any, is found in them. The first request in the list decides, and words that are no
 * request are passed over on the way to it. InfoRequestWordsIn also hands back the words that
 * belong to the request, as value and second, which stay empty when the list ends too early. The
 * ledger cases go through both functions, so the two must agree on the request.
 */
#include "app/info_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo {
namespace {

// In {"-foo", "--help", "--version"} the unknown -foo is skipped and --help is met before
// --version, so the answer is Help. An empty list gives None.
TEST(InfoRequestTest, HelpAndVersionAreFoundAnywhereAndTheFirstWins) {
    struct Case {
        std::vector<std::string> words;
        InfoRequest asked;
    } cases[] = {
        {{}, InfoRequest::None},
        {{"--help"}, InfoRequest::Help},
        {{"-h"}, InfoRequest::Help},
        {{"--version"}, InfoRequest::Version},
        {{"-autodetect", "on", "--help"}, InfoRequest::Help},
        {{"-autoexec", "--version", "-autoquit", "on"}, InfoRequest::Version},
        {{"--version", "--help"}, InfoRequest::Version},
        {{"-foo", "--help", "--version"}, InfoRequest::Help},
        {{"-outdir", "/tmp/", "-h", "--version"}, InfoRequest::Help},
        // Only the two words themselves: options are no abbreviations, and case counts on Linux.
        {{"-help", "--HELP", "-H", "--h", "-version", "--help=yes", "-outdir", "/tmp/--help/"}, InfoRequest::None},
    };
    for (const Case& c : cases) {
        // The brackets keep the words apart in a failure message: {"-outdir", "/tmp/"} shows as
        // [-outdir][/tmp/].
        std::string shown;
        for (const std::string& word : c.words) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(InfoRequestIn(c.words), c.asked);
    }
}

// The ledger's requests answer the command line as the questions do; the card after
// --forget-imported is its value, never a request of its own.
TEST(InfoRequestTest, LedgerRequestsCarryTheWordAfterThem) {
    // The word after --forget-imported is taken whatever it looks like, so {"--forget-imported",
    // "--help"} gives ForgetImported with the value "--help". When --version comes first it wins,
    // and the value stays empty although "all" is still in the list.
    struct Case {
        std::vector<std::string> words;
        InfoRequest asked;
        std::string value;
    } cases[] = {
        {{"-autodetect", "on", "--imported"}, InfoRequest::Imported, ""},
        {{"--imported", "--help"}, InfoRequest::Imported, ""},
        {{"--forget-imported", "1234-ABCD"}, InfoRequest::ForgetImported, "1234-ABCD"},
        {{"-autoexec", "--forget-imported", "all", "--version"}, InfoRequest::ForgetImported, "all"},
        {{"--forget-imported", "--help"}, InfoRequest::ForgetImported, "--help"},
        {{"--forget-imported"}, InfoRequest::ForgetImported, ""},
        {{"--version", "--forget-imported", "all"}, InfoRequest::Version, ""},
        {{"-imported", "--IMPORTED", "--forget-imported=all"}, InfoRequest::None, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        const InfoRequestWords found = InfoRequestWordsIn(c.words);
        EXPECT_EQ(found.asked, c.asked);
        EXPECT_EQ(found.value, c.value);
        EXPECT_EQ(InfoRequestIn(c.words), c.asked);
    }
}

// The clock requests take their words after them: --clock-offset its file and, unless an option
// follows, the time; -timeshift-for its camera and shift.
TEST(InfoRequestTest, ClockRequestsCarryTheirWords) {
    // In the -mediainfo case the word after the file name starts with a dash and is left alone, so
    // second stays empty. The shift "-00:01:30" starts with a dash as well, yet -timeshift-for
    // takes it, so the two requests cannot share one rule for their second word.
    struct Case {
        std::vector<std::string> words;
        InfoRequest asked;
        std::string value;
        std::string second;
    } cases[] = {
        {{"--clock-offset", "IMG_0001.JPG"}, InfoRequest::ClockOffset, "IMG_0001.JPG", ""},
        {{"--clock-offset", "IMG_0001.JPG", "2024-05-01T10:00:00"}, InfoRequest::ClockOffset, "IMG_0001.JPG",
         "2024-05-01T10:00:00"},
        {{"--clock-offset", "IMG_0001.JPG", "-mediainfo", "on"}, InfoRequest::ClockOffset, "IMG_0001.JPG", ""},
        {{"--clock-offset"}, InfoRequest::ClockOffset, "", ""},
        {{"-timeshift-for", "Canon EOS R5", "-00:01:30"}, InfoRequest::TimeShiftFor, "Canon EOS R5", "-00:01:30"},
        {{"-autoexec", "-timeshift-for", "Canon EOS R5"}, InfoRequest::TimeShiftFor, "Canon EOS R5", ""},
        {{"--help", "-timeshift-for", "Canon EOS R5", "+00:00:01"}, InfoRequest::Help, "", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        const InfoRequestWords found = InfoRequestWordsIn(c.words);
        EXPECT_EQ(found.asked, c.asked);
        EXPECT_EQ(found.value, c.value);
        EXPECT_EQ(found.second, c.second);
    }
}

}  // namespace
}  // namespace kalvo
