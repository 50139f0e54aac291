#include "ui/closing_blink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The blink as the status shows it, part by part, each part ended at once as its timer would: dark
// and lit in turn, the message left shown, and the end told once, after the last lit part.
TEST(ClosingBlinkTest, BlinksTheMessageAndTellsItsEndOnce) {
    for (RunEnding ending : {RunEnding::Copied, RunEnding::NothingCopied}) {
        const int times = ClosingBlink::TimesAfter(ending);
        SCOPED_TRACE(times);
        Strings shown;
        int ends = 0;
        ClosingBlink blink([&](const std::string& text) { shown.push_back(text); });
        blink.Start("done", times, [&] { ++ends; });
        Strings expected;
        for (int i = 0; i < times; ++i) expected.insert(expected.end(), {"", "done"});
        for (int part = 0; part < 2 * times; ++part) {
            EXPECT_TRUE(blink.Running());
            EXPECT_EQ(ends, 0);
            blink.Step();
        }
        EXPECT_FALSE(blink.Running());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(shown, expected);
        blink.Step();
        EXPECT_EQ(ends, 1);
    }
    EXPECT_EQ(ClosingBlink::TimesAfter(RunEnding::Copied), 3);
    EXPECT_EQ(ClosingBlink::TimesAfter(RunEnding::NothingCopied), 6);
}

}  // namespace
}  // namespace kalvo::test
