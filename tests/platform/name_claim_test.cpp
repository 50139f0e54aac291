// Claiming a name without replacing on file systems that have neither the no-replace rename nor hard
// links, as FUSE drives and network shares: the fault hook makes this machine's file system refuse
// both the way those do.

#include "platform/name_claim.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/temporary_file.h"
#include "support/killed_claim.h"
#include "support/scripted_file_faults.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::ScriptedFileFaults;
using test::TempDir;
using test::WriteTextFile;

// Sorted because a directory iterator promises no order. Hidden entries are listed too, so a
// leftover temporary file or note makes a comparison fail.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How a file system says that it has no no-replace rename, and then no hard links.
struct Refusal {
    const char* name;
    int rename;
    int link;
};

// The same lack of support is reported with different error codes, and each pair has to lead the
// claim on to the placeholder. EINVAL appears in both columns, as either call may give it.
constexpr Refusal kRefusals[] = {
    {"FUSE drive", EINVAL, EPERM},
    {"old kernel on a network share", ENOSYS, EOPNOTSUPP},
    {"network share", EOPNOTSUPP, ENOSYS},
    {"network share refusing links with EINVAL", EINVAL, EINVAL},
};

void Refuse(ScriptedFileFaults& faults, const Refusal& refusal) {
    faults.Fail(FileOperation::RenameNoReplace, 1000, refusal.rename);
    faults.Fail(FileOperation::Link, 1000, refusal.link);
}

// A finished temporary file holding `content`, meant for `path`.
void Finished(TemporaryFile& file, const std::string& content) {
    // A failed ASSERT returns only from this helper, not from the test that called it; the caller
    // then goes on with an unfinished file.
    ASSERT_TRUE(file.Valid()) << file.Error();
    ASSERT_TRUE(file.Write(content.data(), content.size())) << file.Error();
    ASSERT_TRUE(file.Finish(FlushMode::Sync)) << file.Error();
}

// One finished file is tried on two taken names before the free one, so the test also shows that a
// refused claim does not use the file up.
TEST(NameClaimTest, NameIsClaimedThroughAPlaceholderAndATakenNameIsNeverReplaced) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        TempDir dir;
        ASSERT_TRUE(WriteTextFile(dir / "taken.JPG", "the library's picture"));
        // The link points at nothing, so a check that follows links would call the name free; the
        // link itself has to count as taken.
        ASSERT_EQ(symlink("nowhere", (dir / "link.JPG").c_str()), 0);
        ScriptedFileFaults faults;
        Refuse(faults, refusal);

        TemporaryFile file(dir / "new.JPG");
        Finished(file, "picture");
        EXPECT_EQ(file.Claim(dir / "taken.JPG", ClaimMode::NoReplace, FlushMode::Sync),
                  ClaimResult::NameTaken);
        EXPECT_EQ(file.Claim(dir / "link.JPG", ClaimMode::NoReplace, FlushMode::Sync),
                  ClaimResult::NameTaken);
        EXPECT_EQ(file.Claim(dir / "new.JPG", ClaimMode::NoReplace, FlushMode::Sync), ClaimResult::Claimed)
            << file.Error();
        // Read before the RenameFile calls below, which could add to it. A count of 1 means that
        // the two taken names were refused before any rename over them was tried.
        EXPECT_EQ(faults.AskedCount(FileOperation::ReplacePlaceholder), 1)
            << "the placeholder's way was taken";

        // RenameFile (the hand-off list) claims its name the same way, a folder's too.
        ASSERT_TRUE(WriteTextFile(dir / "list.tmp", "list"));
        // The refused rename has to leave list.tmp in place, since the next line moves it.
        EXPECT_FALSE(RenameFile(dir / "list.tmp", dir / "taken.JPG", RenameMode::NoReplace));
        EXPECT_TRUE(RenameFile(dir / "list.tmp", dir / "list.dat", RenameMode::NoReplace));
        ASSERT_TRUE(WriteTextFile(dir / "folder/inside", "kept"));
        // The target is an empty folder on purpose: a plain rename replaces an empty folder with
        // another folder without complaint, so only a real no-replace check refuses here.
        ASSERT_TRUE(CreateFolder(dir / "empty"));
        EXPECT_FALSE(RenameFile(dir / "folder", dir / "empty", RenameMode::NoReplace));
        EXPECT_TRUE(RenameFile(dir / "folder", dir / "moved", RenameMode::NoReplace));

        EXPECT_EQ(ReadTextFile(dir / "new.JPG"), "picture");
        EXPECT_EQ(ReadTextFile(dir / "taken.JPG"), "the library's picture");
        EXPECT_TRUE(fs::is_symlink(dir / "link.JPG"));
        EXPECT_EQ(ReadTextFile(dir / "list.dat"), "list");
        EXPECT_EQ(ReadTextFile(dir / "moved/inside"), "kept");
        // The full listing shows that the sources list.tmp and folder are gone and that no
        // placeholder, note or temporary file stays behind.
        EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"empty", "link.JPG", "list.dat", "moved",
                                                               "new.JPG", "taken.JPG"}));
    }
}

// Only "not supported" leads on to the next way; any other refusal fails the claim, and a failed
// claim leaves the name free and the file ready for another try.
TEST(NameClaimTest, FailedClaimLeavesTheNameFreeAndTheFileReady) {
    struct Case {
        const char* name;
        std::vector<std::pair<FileOperation, int>> faults;
        const char* reason;
    };
    // Each case gets one step further. The first stops at the rename with EIO; in the second
    // EINVAL passes the claim on to the link, which fails with ENOSPC; in the third EINVAL and
    // EPERM lead to the placeholder, where the rename over it gets EIO.
    const Case cases[] = {
        {"the no-replace rename fails", {{FileOperation::RenameNoReplace, EIO}}, "Input/output error"},
        {"the link fails",
         {{FileOperation::RenameNoReplace, EINVAL}, {FileOperation::Link, ENOSPC}},
         "No space"},
        {"the rename over the placeholder fails",
         {{FileOperation::RenameNoReplace, EINVAL},
          {FileOperation::Link, EPERM},
          {FileOperation::ReplacePlaceholder, EIO}},
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TemporaryFile file(dir / "a.JPG");
        Finished(file, "picture");
        {
            // The faults live only in this block, so the second claim below is made without them.
            ScriptedFileFaults faults;
            for (const auto& [operation, error] : c.faults) faults.Fail(operation, 1, error);
            EXPECT_EQ(file.Claim(dir / "a.JPG", ClaimMode::NoReplace, FlushMode::None), ClaimResult::Failed);
            EXPECT_NE(file.Error().find(c.reason), std::string::npos) << file.Error();
            // The temporary file is the only entry: a placeholder under a.JPG or its note would
            // show up here.
            EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{fs::path(file.Path()).filename().string()});
        }
        // The same object claims again without being written or finished anew, so the failed try
        // must have kept its content.
        EXPECT_EQ(file.Claim(dir / "a.JPG", ClaimMode::NoReplace, FlushMode::None), ClaimResult::Claimed);
        EXPECT_EQ(ReadTextFile(dir / "a.JPG"), "picture");
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"a.JPG"});
    }
}

// Refuses the no-replace rename and links, and kills the process where the claim is about to rename
// over its placeholder: after renaming the file there itself when `renameFirst` says so.
class KillingClaim : public FileFaultHook {
public:
    // Installs itself for as long as it lives, so it has to be constructed before the claim it is
    // to interrupt.
    KillingClaim(std::string folder, bool renameFirst)
        : m_folder(std::move(folder)), m_renameFirst(renameFirst) {
        SetFileFaultHook(this);
    }
    ~KillingClaim() override { SetFileFaultHook(nullptr); }

    // The returned error code becomes the operation's failure, and 0 lets it go ahead. EINVAL and
    // EPERM read as "not supported", which steers the claim to its placeholder.
    int FaultFor(FileOperation operation, const std::string& path) override {
        if (operation == FileOperation::RenameNoReplace) return EINVAL;
        if (operation == FileOperation::Link) return EPERM;
        if (operation != FileOperation::ReplacePlaceholder) return 0;
        // The hook is not told the temporary file's name, so it finds the file by its content; the
        // placeholder is empty and does not match. Names returns a finished list, so renaming does
        // not disturb the loop, and if a.JPG is listed later it is only renamed onto itself.
        if (m_renameFirst)
            for (const std::string& name : Names(m_folder))
                if (ReadTextFile(m_folder + "/" + name) == "picture") fs::rename(m_folder + "/" + name, path);
        // SIGKILL cannot be caught and no destructor runs, so the files stay as an abrupt end
        // leaves them.
        raise(SIGKILL);
        return 0;
    }

private:
    std::string m_folder;
    bool m_renameFirst;
};

// Runs in the death test's child process. The exit is reached only if the hook did not kill it,
// and status 0 then fails the expectation of SIGKILL.
void ClaimKilled(const std::string& folder, const std::string& name, bool renameFirst) {
    KillingClaim hook(folder, renameFirst);
    TemporaryFile file(folder + "/" + name);
    Finished(file, "picture");
    file.Claim(folder + "/" + name, ClaimMode::NoReplace, FlushMode::None);
    std::exit(0);
}

// The clean-up has to tell an empty placeholder from a claimed picture under the same name: the
// first goes, the second stays although a note was left for it.
TEST(NameClaimDeathTest, PlaceholderOfAKilledClaimGoesWithTheStaleTemporaryFiles) {
    const struct {
        const char* name;
        bool renameFirst;
        std::vector<std::string> left;  // after the clean-up
    } cases[] = {
        {"killed before the rename", false, {"kept.JPG"}},
        {"killed after the rename", true, {"a.JPG", "kept.JPG"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // An empty file that no note names is nobody's placeholder.
        ASSERT_TRUE(WriteTextFile(dir / "kept.JPG", ""));
        EXPECT_EXIT(ClaimKilled(dir.Path(), "a.JPG", c.renameFirst), ::testing::KilledBySignal(SIGKILL), "");
        ASSERT_TRUE(fs::exists(dir / "a.JPG"));
        // Before the rename there are four entries: kept.JPG, the empty a.JPG, its note and the
        // temporary file. After it the temporary file has become a.JPG, which leaves three.
        ASSERT_EQ(Names(dir.Path()).size(), c.renameFirst ? 3u : 4u) << "the placeholder's note is left too";

        RemoveStaleTemporaryFiles(dir.Path());

        EXPECT_EQ(Names(dir.Path()), c.left);
        if (c.renameFirst) {
            EXPECT_EQ(ReadTextFile(dir / "a.JPG"), "picture");
        }
    }
}

// A process id taken in another PID namespace does not name the same process here, so leftovers of
// such a claim are tested separately.
TEST(NameClaimTest, PlaceholderOfAClaimKilledInAnotherNamespaceGoes) {
    TempDir dir;
    const test::KilledClaim claim = test::ClaimKilledInNewPidNamespace(dir / "a.JPG", "picture");
    if (claim == test::KilledClaim::NamespaceRefused) GTEST_SKIP() << "the kernel refuses a PID namespace here";
    ASSERT_EQ(claim, test::KilledClaim::Left);
    ASSERT_EQ(Names(dir.Path()).size(), 3u) << "the placeholder, its note and the copy are left";
    // Size 0 proves that a.JPG is still the placeholder and not the finished picture, which the
    // clean-up would have to keep.
    ASSERT_EQ(fs::file_size(dir / "a.JPG"), 0u);

    RemoveStaleTemporaryFiles(dir.Path());

    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kalvo
