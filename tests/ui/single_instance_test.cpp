#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/foreign_listener.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ForeignListener;
using test::kNobody;
using test::ScopedVariable;
using test::TempDir;

// Local connections to `path` that never ask anything, held open until the object dies.
class IdleConnections {
public:
    IdleConnections(const std::string& path, int count) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // A connect waits while the server's queue is full; the limit keeps a server that stopped
        // taking connections from holding the test.
        const timeval wait{10, 0};
        for (int i = 0; i < count; ++i) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) continue;
            setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                m_fds.push_back(fd);
            } else {
                close(fd);
            }
        }
    }
    ~IdleConnections() {
        for (int fd : m_fds) close(fd);
    }
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

private:
    std::vector<int> m_fds;
};

QString NameIn(const TempDir& dir, const std::string& name) { return QString::fromStdString(dir / name); }

// A second start finds the first, asks it for its window and does not take the name; the name is
// free again once the first is gone.
TEST(SingleInstanceTest, SecondStartRaisesTheFirstAndStepsBack) {
    TempDir dir;
    const QString name = NameIn(dir, "instance");
    int raised = 0;
    auto first = std::make_unique<SingleInstance>([&raised] { ++raised; }, name);
    ASSERT_EQ(first->BecomeFirst(), InstanceRole::First);

    SingleInstance second([] { ADD_FAILURE() << "the second start was asked to raise"; }, name);
    EXPECT_EQ(second.BecomeFirst(), InstanceRole::Raised);
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, 10000));

    first.reset();
    SingleInstance third([] {}, name);
    EXPECT_EQ(third.BecomeFirst(), InstanceRole::First);
}

// A start the desktop opened on a medium hands its paths to the window that runs already, which
// takes them instead of only coming to the front; a start without paths still only raises it.
TEST(SingleInstanceTest, ASecondStartHandsItsOpenedPathsToTheFirst) {
    TempDir dir;
    const QString name = NameIn(dir, "instance");
    int raised = 0;
    std::vector<std::vector<std::string>> opened;
    SingleInstance first([&raised] { ++raised; }, name);
    first.SetOpen([&opened](const std::vector<std::string>& paths) { opened.push_back(paths); });
    ASSERT_EQ(first.BecomeFirst(), InstanceRole::First);

    // Long, with a blank and with a line break: none of it may cut a path.
    const std::vector<std::string> paths = {"/media/kai/EOS_DIGITAL",
                                            "/run/user/1000/gvfs/mtp:host=Pixel/SD card",
                                            "/media/kai/" + std::string(200, 'x') + "\nline"};
    SingleInstance second([] {}, name);
    EXPECT_EQ(second.BecomeFirst(paths), InstanceRole::Raised);
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return !opened.empty(); }, 10000));
    EXPECT_EQ(opened, std::vector<std::vector<std::string>>{paths});

    SingleInstance third([] {}, name);
    EXPECT_EQ(third.BecomeFirst(), InstanceRole::Raised);
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, 10000));
    EXPECT_EQ(opened.size(), 1u);
}

// The name is the user's own: in the runtime folder only the user may enter, else in a folder with
// the user id in it in the shared temporary folder.
TEST(SingleInstanceTest, TheNameBelongsToTheUsersSession) {
    const std::string shared =
        QDir::tempPath().toStdString() + "/kalvo-" + std::to_string(getuid()) + "/kalvo_kalvo";
    struct Case {
        std::optional<std::string> runtime;
        std::string name;
    };
    const Case cases[] = {
        {"/run/user/4242", "/run/user/4242/kalvo_kalvo"},
        {"/run/user/4242/", "/run/user/4242/kalvo_kalvo"},
        {std::nullopt, shared},
        {"", shared},
        {"run/user/4242", shared},  // not a path the user can be sure of
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime.value_or("(not set)"));
        ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(SingleInstance::SessionName().toStdString(), c.name);
    }

    TempDir dir;
    ScopedVariable runtime("XDG_RUNTIME_DIR", dir.Path());
    SingleInstance first([] {});
    ASSERT_EQ(first.BecomeFirst(), InstanceRole::First);
    EXPECT_TRUE(std::filesystem::is_socket(dir / "kalvo_kalvo"));
}

// A crashed start leaves its socket file behind, with nobody listening on it: the next start takes
// the name over.
TEST(SingleInstanceTest, AStaleNameIsTakenOver) {
    TempDir dir;
    const std::string path = dir / "instance";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    close(fd);
    ASSERT_TRUE(std::filesystem::is_socket(path));

    SingleInstance start([] {}, QString::fromStdString(path));
    EXPECT_EQ(start.BecomeFirst(), InstanceRole::First);
}

// A name that cannot be listened on, for any other reason than a running start, leaves the start
// without its guard, and says which name and why; the program then opens its window all the same.
TEST(SingleInstanceTest, ANameThatCannotBeHadIsReportedNotTakenForARunningStart) {
    TempDir dir;
    for (const std::string& relative : {std::string("missing/deeper/instance"), std::string(120, 'n')}) {
        SCOPED_TRACE(relative);
        const QString name = NameIn(dir, relative);
        SingleInstance start([] {}, name);
        EXPECT_EQ(start.BecomeFirst(), InstanceRole::Unguarded);
        EXPECT_TRUE(start.Failure().startsWith(name + ": ")) << start.Failure().toStdString();
    }
}

// Whoever may write in the name's folder could have made the name and listen on it, to be asked
// and to end the start: the name is taken only in a folder of the user's own, made when missing.
TEST(SingleInstanceTest, TheNameIsTakenOnlyInAFolderOfTheUsersOwn) {
    TempDir dir;
    const std::string mine = dir / "mine";
    ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // makes the folder; false when it cannot
        InstanceRole role;
    };
    // A folder with `mode` (the umask aside) that belongs to `owner`.
    const auto folderWith = [](mode_t mode, uid_t owner) {
        return [mode, owner](const std::string& f) {
            return mkdir(f.c_str(), 0700) == 0 && chown(f.c_str(), owner, -1) == 0 &&
                   chmod(f.c_str(), mode) == 0;
        };
    };
    const Case cases[] = {
        {"missing", [](const std::string&) { return true; }, InstanceRole::First},
        {"shared, as the temporary folder is", folderWith(01777, getuid()), InstanceRole::Unguarded},
        {"writable by the group", folderWith(0770, getuid()), InstanceRole::Unguarded},
        {"another user's", folderWith(0700, kNobody), InstanceRole::Unguarded},
        {"a link to the user's own folder",
         [&mine](const std::string& f) { return symlink(mine.c_str(), f.c_str()) == 0; },
         InstanceRole::Unguarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir / c.name;
        ASSERT_TRUE(c.make(folder)) << std::strerror(errno);
        SingleInstance start([] {}, QString::fromStdString(folder + "/instance"));
        EXPECT_EQ(start.BecomeFirst(), c.role) << start.Failure().toStdString();
        EXPECT_EQ(std::filesystem::exists(folder + "/instance"), c.role == InstanceRole::First);
        EXPECT_FALSE(std::filesystem::exists(mine + "/instance"));
    }
    struct stat made {};
    ASSERT_EQ(lstat((dir / "missing").c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_mode & 07777, 0700u);
}

// Another user listening on the name is not this user's start: it is not asked to raise anything,
// its name is not taken over, and the window opens.
TEST(SingleInstanceTest, AnotherUsersListenerIsNotAskedAndTheWindowOpens) {
    if (geteuid() != 0) GTEST_SKIP() << "listening as another user needs root";
    TempDir dir;
    const std::string path = dir / "instance";
    ForeignListener listener(path, kNobody);
    ASSERT_TRUE(listener.Listening()) << std::strerror(errno);

    SingleInstance start([] {}, QString::fromStdString(path));
    EXPECT_EQ(start.BecomeFirst(), InstanceRole::Unguarded);
    EXPECT_TRUE(start.Failure().contains(QStringLiteral("user id %1").arg(kNobody)))
        << start.Failure().toStdString();
    EXPECT_EQ(listener.Heard(), "");
    EXPECT_TRUE(std::filesystem::is_socket(path));
}

// A connection that asks nothing is closed after a short while, and the name still answers.
TEST(SingleInstanceTest, AnIdleConnectionIsClosedAndTheNameStillAnswers) {
    TempDir dir;
    const QString name = NameIn(dir, "instance");
    int raised = 0;
    SingleInstance first([&raised] { ++raised; }, name);
    ASSERT_EQ(first.BecomeFirst(), InstanceRole::First);

    QLocalSocket idle;
    idle.connectToServer(name);
    ASSERT_TRUE(idle.waitForConnected(10000));
    EXPECT_TRUE(QTest::qWaitFor([&idle] { return idle.state() == QLocalSocket::UnconnectedState; }, 10000));

    SingleInstance second([] {}, name);
    EXPECT_EQ(second.BecomeFirst(), InstanceRole::Raised);
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, 10000));
}

// Many more idle connections than the first start may open files for: its name stays, and a second
// start reaches it and raises its window instead of opening one of its own. The first start runs
// in a process of its own, whose limit is lowered.
TEST(SingleInstanceTest, IdleConnectionsBeyondTheFirstsFileLimitLeaveItsNameAnswering) {
    TempDir dir;
    const QString name = NameIn(dir, "instance");
    constexpr int kFileLimit = 48;
    QProcess holder;
    holder.start(QStringLiteral(KALVO_INSTANCE_HOLDER), {name, QString::number(kFileLimit)});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed().toStdString(), "first");

    {
        IdleConnections idle(name.toStdString(), 4 * kFileLimit);
        SingleInstance second([] { ADD_FAILURE() << "the second start was asked to raise"; }, name);
        EXPECT_EQ(second.BecomeFirst(), InstanceRole::Raised);
        EXPECT_TRUE(holder.waitForFinished(10000));
    }
    EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(holder.readAllStandardOutput().trimmed().toStdString(), "raised");
}

}  // namespace
}  // namespace kalvo
