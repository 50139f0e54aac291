#include "app/info_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo {
namespace {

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
        std::string shown;
        for (const std::string& word : c.words) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(InfoRequestIn(c.words), c.asked);
    }
}

}  // namespace
}  // namespace kalvo
