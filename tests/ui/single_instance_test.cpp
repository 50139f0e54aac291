#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QTest>

#include <unistd.h>

namespace kalvo {
namespace {

// A second start finds the first, asks it for its window and does not take the name; the name is
// free again once the first is gone.
TEST(SingleInstanceTest, SecondStartRaisesTheFirstAndStepsBack) {
    const QString name = QStringLiteral("kalvo_test_%1").arg(getpid());
    int raised = 0;
    auto first = std::make_unique<SingleInstance>([&raised] { ++raised; }, name);
    ASSERT_TRUE(first->BecomeFirst());

    SingleInstance second([] { ADD_FAILURE() << "the second start was asked to raise"; }, name);
    EXPECT_FALSE(second.BecomeFirst());
    for (int i = 0; i < 200 && raised == 0; ++i) QTest::qWait(5);
    EXPECT_EQ(raised, 1);

    first.reset();
    SingleInstance third([] {}, name);
    EXPECT_TRUE(third.BecomeFirst());
}

}  // namespace
}  // namespace kalvo
