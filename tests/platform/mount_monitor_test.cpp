#include "platform/mount_monitor.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

// Whether the descriptor is readable within `milliseconds`.
bool Readable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, milliseconds) == 1;
}

// A mount and an unmount anywhere each make the descriptor readable until the change is taken; the
// wait is bounded only so that a monitor that never wakes fails instead of hanging.
TEST(MountMonitor, MountAndUnmountWakeTheDescriptorUntilTaken) {
    test::TempDir folder;
    MountMonitor monitor;
    ASSERT_GE(monitor.Fd(), 0);
    EXPECT_FALSE(Readable(monitor.Fd(), 0));
    EXPECT_FALSE(monitor.TakeChanges());

    if (mount("kalvo-test", folder.Path().c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    EXPECT_TRUE(Readable(monitor.Fd(), 20000));
    EXPECT_TRUE(monitor.TakeChanges());
    EXPECT_FALSE(Readable(monitor.Fd(), 0));

    ASSERT_EQ(umount(folder.Path().c_str()), 0) << std::strerror(errno);
    EXPECT_TRUE(Readable(monitor.Fd(), 20000));
    EXPECT_TRUE(monitor.TakeChanges());
    EXPECT_FALSE(Readable(monitor.Fd(), 0));
}

}  // namespace
}  // namespace kalvo
