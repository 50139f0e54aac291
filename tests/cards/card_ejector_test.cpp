/*
 * Checks how cards are ejected, from the folder list of a poll down to the lock, dismount and
 * eject of a single drive. The ejector under test talks to simulated drives through a recording
 * wrapper, hands its warnings to a recorder and its waits to a callback that only notes them, so
 * retries cost no real time. EjectCards returns -1 when the list names no removable drive,
 * otherwise the number of drives that failed; EjectDrive answers for one letter and shows no
 * warning.
 */
#include "cards/card_ejector.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cards/card_detection.h"
#include "cards/message_recorder.h"
#include "cards/recording_volumes.h"
#include "cards/simulated_card_set.h"
#include "platform/simulated_volume_service.h"

namespace kalvo {
namespace {

using namespace std::chrono_literals;

// Builds the expected default warning, which names the drive letter twice: it says that the drive
// could not be ejected and asks whether another program is using it.
std::string EjectFailedText(char letter) {
    std::string d(1, letter);
    return d + " ドライブをイジェクトできませんでした\n現在他のプログラムで " + d + " ドライブを参照してはいないでしょうか";
}

// Each member is built from those above it: the service reads the folder of m_cards, and
// m_recording wraps m_volumes by reference.
class CardEject : public ::testing::Test {
protected:
    // Ejectors made in one test share the recorder, the messages and the waits, so the counts add
    // up over all of them.
    CardEjector Ejector() {
        return CardEjector(m_recording, m_messages, [this](std::chrono::milliseconds wait) { m_waits.push_back(wait); });
    }

    test::SimulatedCardSet m_cards;
    SimulatedVolumeService m_volumes{m_cards.Path()};
    test::RecordingVolumes m_recording{m_volumes};
    test::MessageRecorder m_messages;
    std::vector<std::chrono::milliseconds> m_waits;
};

TEST_F(CardEject, ListsWithoutRemovableDriveGiveMinusOneSilently) {
    m_cards.Card('C', "type=fixed\n");
    m_cards.Card('F', "type=fixed\n");
    m_cards.Card('G', "type=cdrom\n");
    // Covers lists that are blank or hold only separators, drives of the wrong type, a missing
    // drive and a path that belongs to no drive. The CD-ROM drive G is passed over here, although
    // EjectDrive accepts that type.
    const std::string lists[] = {
        "",
        "  \t\n",
        ",,",
        m_cards.Dcim('F'),
        m_cards.Dcim('C') + "," + m_cards.Dcim('F') + ",",
        m_cards.Dcim('G'),
        m_cards.Dcim('H'),  // no such drive
        "/not/a/drive/DCIM/",
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        CardEjector ejector = Ejector();
        EXPECT_EQ(ejector.EjectCards(FolderListOf(list)), -1);
    }
    EXPECT_TRUE(m_messages.warnings.empty());
    EXPECT_EQ(m_recording.Opened(), 0);
    EXPECT_TRUE(m_cards.Present('F') && m_cards.Present('G'));
}

TEST_F(CardEject, EjectedCardsLeaveTheCardList) {
    m_cards.Card('E');
    m_cards.Card('G', "eject=refuse\n");  // dismounts, but refuses the eject request
    StringList cardDirs;
    cardDirs = PollCards(m_volumes, CardFolder::Dcim);
    ASSERT_EQ(cardDirs, (StringList{m_cards.Dcim('E'), m_cards.Dcim('G')}));

    CardEjector ejector = Ejector();
    // G counts as ejected despite refusing the eject request, because it was dismounted. Both
    // drives lock at the first attempt, so no wait is noted.
    EXPECT_EQ(ejector.EjectCards(cardDirs), 0);
    EXPECT_TRUE(m_messages.warnings.empty());
    EXPECT_TRUE(m_waits.empty());
    cardDirs = PollCards(m_volumes, CardFolder::Dcim);
    EXPECT_TRUE(cardDirs.Empty());
}

// A reader whose drive stays after its card was taken offline, as a reader that is no card itself does.
class ReaderThatStays : public test::RecordingVolumes {
public:
    using RecordingVolumes::RecordingVolumes;
    // An ejected simulated drive disappears, so its second folder would be skipped as belonging to
    // no drive and the test would prove nothing. Reporting the missing drive as removable keeps it
    // eligible for a second eject.
    DriveType TypeOf(char letter) override {
        const DriveType type = RecordingVolumes::TypeOf(letter);
        return type == DriveType::NoDrive ? DriveType::Removable : type;
    }
};

// A video camera's card may give two movie folders: its drive is ejected once, not failed the second
// time for being offline already.
TEST_F(CardEject, TwoFoldersOfOneCardEjectItOnce) {
    m_cards.Drive('E', false);
    std::filesystem::create_directories(m_cards.Root('E') + "PRIVATE/AVCHD/BDMV/STREAM");
    std::filesystem::create_directories(m_cards.Root('E') + "PRIVATE/M4ROOT/CLIP");
    const StringList cardDirs = PollCards(m_volumes, CardFolder::Dcim, {kAvchdStreamFolder, kClipFolder});
    // Makes sure that the list really names the same drive twice before the eject is tried.
    ASSERT_EQ(cardDirs.Count(), 2u);

    ReaderThatStays reader(m_volumes);
    CardEjector ejector(reader, m_messages, [this](std::chrono::milliseconds wait) { m_waits.push_back(wait); });
    EXPECT_EQ(ejector.EjectCards(cardDirs), 0);
    EXPECT_TRUE(m_messages.warnings.empty());
    // Opened() counts successful opens only, so a second attempt that failed to open the drive
    // would show up in the warnings checked above instead.
    EXPECT_EQ(reader.Opened(), 1);
}

TEST_F(CardEject, BusyCardCostsTenLockAttemptsAndOneMessage) {
    m_cards.Card('E', "eject=busy\n");
    m_cards.Card('G');
    bool gPresentWhileMessageShown = false;
    m_messages.onShow = [&] { gPresentWhileMessageShown = m_cards.Present('G'); };

    CardEjector ejector = Ejector();
    EXPECT_EQ(ejector.EjectCards({m_cards.Dcim('E'), m_cards.Dcim('G')}), 1);

    EXPECT_EQ(m_recording.LockAttempts('E'), 10);
    // A wait follows every failed lock, the tenth included, so a busy card holds up the list for
    // 10 x 500 ms = 5 seconds before its warning.
    EXPECT_EQ(m_waits, std::vector<std::chrono::milliseconds>(10, 500ms));
    ASSERT_EQ(m_messages.warnings.size(), 1u);
    EXPECT_EQ(m_messages.warnings[0], EjectFailedText('E'));
    // The next card waits for the message to be dismissed, then is still ejected.
    EXPECT_TRUE(gPresentWhileMessageShown);
    EXPECT_FALSE(m_cards.Present('G'));
    EXPECT_TRUE(m_cards.Present('E'));
}

TEST_F(CardEject, EveryFailedDriveIsCountedAndReportedInOrder) {
    m_cards.Card('D', "eject=fail\n");               // cannot be dismounted
    m_cards.Card('E', "medium=absent\n");            // cannot be opened
    m_cards.Card('F', "type=fixed\n");               // skipped
    m_cards.Card('G');
    m_cards.Card('H', "eject=busy\n");
    CardEjector ejector = Ejector();
    std::string list = m_cards.Dcim('D') + "," + m_cards.Root('E') + ",," + m_cards.Dcim('F') + "," +
                       m_cards.Dcim('G') + "," + m_cards.Dcim('H');
    // The three failures are D, E and H. The list mixes DCIM and root paths and has an empty
    // entry, which is ignored.
    EXPECT_EQ(ejector.EjectCards(FolderListOf(list)), 3);
    EXPECT_EQ(m_messages.warnings,
              (std::vector<std::string>{EjectFailedText('D'), EjectFailedText('E'), EjectFailedText('H')}));
    // Only a failed lock is retried: D locks at once, fails to dismount and is given up, so all
    // ten waits noted below come from H.
    EXPECT_EQ(m_recording.LockAttempts('D'), 1);
    EXPECT_EQ(m_waits.size(), 10u);
    EXPECT_FALSE(m_cards.Present('G'));
    EXPECT_TRUE(m_cards.Present('D') && m_cards.Present('F'));
}

TEST_F(CardEject, EjectDriveAcceptsRemovableAndCdRomDrivesOnly) {
    struct Case {
        char letter;
        const char* settings;
        bool ejected;
    };
    const Case cases[] = {
        {'E', "", true},
        {'F', "type=fixed\n", false},
        {'G', "type=cdrom\n", true},
        {'H', "eject=refuse\n", true},
        {'I', "eject=fail\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        m_cards.Card(c.letter, c.settings);
        CardEjector ejector = Ejector();
        EXPECT_EQ(ejector.EjectDrive(c.letter), c.ejected);
        EXPECT_EQ(m_cards.Present(c.letter), !c.ejected);
    }
    CardEjector ejector = Ejector();
    EXPECT_FALSE(ejector.EjectDrive('Z'));
    // A fixed drive is turned away by its type before a lock is tried.
    EXPECT_EQ(m_recording.LockAttempts('F'), 0);
    EXPECT_TRUE(m_messages.warnings.empty());  // only the card list reports failures
}

TEST_F(CardEject, ReplacedMessageTextTakesOnlyTheLetter) {
    m_cards.Card('E', "eject=fail\n");
    CardEjector ejector = Ejector();
    // Only %c and %% are replaced, at each place they occur; %s and %d stay as they stand, since
    // no arguments exist for them.
    ejector.SetEjectFailedText("Drive %c: not ejected (%s, 100%%, %d) %c");
    EXPECT_EQ(ejector.EjectCards({m_cards.Dcim('E')}), 1);
    ASSERT_EQ(m_messages.warnings.size(), 1u);
    EXPECT_EQ(m_messages.warnings[0], "Drive E: not ejected (%s, 100%, %d) E");
}

}  // namespace
}  // namespace kalvo
