// The time limit and the stop of a libgphoto2 call, as the library asks its context whether to go on.

#include "platform/gphoto_context.h"

#include <gtest/gtest.h>

namespace kalvo::test {
namespace {

TEST(GphotoContextTest, CallIsCancelledPastItsLimitOrOnceItsStopIsSet) {
    const struct {
        const char* name;
        std::chrono::milliseconds limit;
        bool stop;
        GPContextFeedback feedback;
    } cases[] = {
        {"within its limit", std::chrono::hours(1), false, GP_CONTEXT_FEEDBACK_OK},
        {"past its limit", std::chrono::milliseconds(-1), false, GP_CONTEXT_FEEDBACK_CANCEL},
        {"stopped within its limit", std::chrono::hours(1), true, GP_CONTEXT_FEEDBACK_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GphotoContext context(c.limit);
        const std::atomic<bool> stop{c.stop};
        EXPECT_EQ(gp_context_cancel(context.ForCall(&stop)), c.feedback);
        // The next call starts afresh, without the stop of the last one.
        EXPECT_EQ(gp_context_cancel(context.ForCall()),
                  c.limit.count() < 0 ? GP_CONTEXT_FEEDBACK_CANCEL : GP_CONTEXT_FEEDBACK_OK);
    }
}

}  // namespace
}  // namespace kalvo::test
