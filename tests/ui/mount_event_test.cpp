#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "ui/main_window_ids.h"
#include "ui/window_fixture.h"

namespace kalvo::test {
namespace {

using namespace ids;
namespace fs = std::filesystem;

// A folder bind-mounted onto another for as long as the object lives.
class BindMount {
public:
    BindMount(const std::string& from, const std::string& onto) : m_onto(onto) {
        m_error = mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
    }
    ~BindMount() {
        if (m_error == 0) umount(m_onto.c_str());
    }
    int Error() const { return m_error; }

private:
    std::string m_onto;
    int m_error = 0;
};

// A card mounted onto drive E's folder is seen as soon as the mount table changes, although the
// card poll's period is an hour: the mount's event, not the timer, makes the window look.
TEST_F(WindowTest, ACardMountedIsSeenWithoutWaitingForThePoll) {
    WriteSettings("b_auto_detect=1\nb_manual_detect=0\nb_auto_start=0\nm_detect_time=3600000\n");
    InsertCard('E', 1);
    const std::string drive = m_temp / "volumes/E";
    fs::rename(drive, m_temp / "card");
    fs::create_directories(drive);
    Open();
    ASSERT_EQ(Text(kCardList), "");

    BindMount card(m_temp / "card", drive);
    if (card.Error() != 0) GTEST_SKIP() << "cannot bind-mount a folder here: " << std::strerror(card.Error());
    EXPECT_TRUE(WaitFor([this] { return Text(kCardList) == "E/DCIM/"; })) << Text(kCardList);
}

}  // namespace
}  // namespace kalvo::test
