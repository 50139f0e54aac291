/*
 * Checks how drives are recognised as cards, how a poll lists their folders and how a capacity
 * becomes a short label. Each test lays out simulated drives as folders with optional settings
 * files, then asks the detection functions about them through a volume service that reads the same
 * folder. That service is built before a test adds its drives, so it has to look at the folder
 * when it is called. Where it matters which drives were touched, a recording wrapper goes between
 * the two.
 */
#include "cards/card_detection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cards/recording_volumes.h"
#include "cards/simulated_card_set.h"
#include "mkcard/camcorder_card.h"
#include "platform/simulated_volume_service.h"

namespace kalvo {
namespace {

using test::RecordingVolumes;
using test::SimulatedCardSet;

// The order of the members matters: m_volumes is built from the path of m_cards, so the card set
// has to be declared first.
class CardDetection : public ::testing::Test {
protected:
    SimulatedCardSet m_cards;
    SimulatedVolumeService m_volumes{m_cards.Path()};
};

// The scan keeps removable drives that are no cards and describes them with flags, while fixed and
// CD-ROM drives are left out altogether. D has a DCIM folder on disk, but without a medium both of
// its flags are false.
TEST_F(CardDetection, ScanListsRemovableDrivesFromDOnward) {
    m_cards.Card('A');
    m_cards.Card('B');
    m_cards.Card('C');
    m_cards.Card('D', "medium=absent\n");  // an empty card reader
    m_cards.Card('E');
    m_cards.Card('F', "type=fixed\n");
    m_cards.Card('G', "type=cdrom\n");
    m_cards.Card('H');
    m_cards.Drive('I', false);                                        // no DCIM folder
    m_cards.Drive('J', false);
    test::WriteTextFile(m_cards.Root('J') + "DCIM", "a file named DCIM");

    RecordingVolumes recording(m_volumes);
    std::vector<DriveRecord> drives = ScanDrives(recording);

    struct Expected {
        char letter;
        bool mounted, hasDcim;
    };
    const Expected expected[] = {{'D', false, false}, {'E', true, true}, {'H', true, true}, {'I', true, false},
                                 {'J', true, false}};
    // Stops the test on a wrong count, because the loop below indexes the expected table by the
    // position in the scan's result.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (size_t i = 0; i < drives.size(); ++i) {
        SCOPED_TRACE(expected[i].letter);
        EXPECT_EQ(drives[i].letter, expected[i].letter);
        EXPECT_EQ(drives[i].mounted, expected[i].mounted);
        EXPECT_EQ(drives[i].hasDcim, expected[i].hasDcim);
        EXPECT_EQ(drives[i].driveType, DriveType::Removable);
    }
    // A to C have to be left alone, not just filtered out of the result: no question about one of
    // these letters may reach the volume service.
    for (char letter : {'A', 'B', 'C'}) EXPECT_EQ(recording.Examined().count(letter), 0u) << letter;
}

// The same two cards, E and G, come back in either mode; only the form of the path differs, the
// DCIM folder or the root of the drive. H fails because its DCIM is a file.
TEST_F(CardDetection, PollListsCardsInLetterOrderInBothForms) {
    m_cards.Card('A');
    m_cards.Card('D', "medium=absent\n");
    m_cards.Card('E');
    m_cards.Drive('F', false);
    m_cards.Card('G');
    m_cards.Drive('H', false);
    test::WriteTextFile(m_cards.Root('H') + "DCIM", "");

    StringList cardDirs;
    cardDirs = PollCards(m_volumes, CardFolder::Dcim);
    EXPECT_EQ(cardDirs, (StringList{m_cards.Dcim('E'), m_cards.Dcim('G')}));
    cardDirs = PollCards(m_volumes, CardFolder::Root);
    EXPECT_EQ(cardDirs, (StringList{m_cards.Root('E'), m_cards.Root('G')}));
}

// A video camera's card has no DCIM folder but its movie folders, which the run imports from; a card
// with DCIM is imported from DCIM alone, whatever else it holds, and a folder named like a movie
// folder at another place makes no card. Only the movie folders asked for make a card: none by default.
TEST_F(CardDetection, AVideoCamerasCardGivesTheMovieFoldersAskedFor) {
    ASSERT_TRUE(mkcard::WriteAvchdCard(m_cards.Root('E'), {"2011:07:15 18:42:09"}));
    ASSERT_TRUE(mkcard::WriteXavcCard(m_cards.Root('F'), {"2021:02:03 04:05:06"}));
    ASSERT_TRUE(mkcard::WriteAvchdCard(m_cards.Root('G'), {"2011:07:15 18:42:09"}));
    ASSERT_TRUE(mkcard::WriteXavcCard(m_cards.Root('G'), {"2021:02:03 04:05:06"}));
    m_cards.Card('H');
    ASSERT_TRUE(mkcard::WriteAvchdCard(m_cards.Root('H'), {"2011:07:15 18:42:09"}));
    m_cards.Drive('I', false);
    std::filesystem::create_directories(m_cards.Root('I') + "AVCHD/BDMV/STREAM");
    m_cards.Drive('J', false);
    test::WriteTextFile(m_cards.Root('J') + "PRIVATE", "a file named PRIVATE");
    const std::string stream = "PRIVATE/AVCHD/BDMV/STREAM/";
    const std::string clip = "PRIVATE/M4ROOT/CLIP/";

    const struct {
        const char* name;
        std::vector<std::string> movieFolders;
        StringList dcim, root;
    } kCases[] = {
        {"both",
         {kAvchdStreamFolder, kClipFolder},
         {m_cards.Root('E') + stream, m_cards.Root('F') + clip, m_cards.Root('G') + stream,
          m_cards.Root('G') + clip, m_cards.Dcim('H')},
         {m_cards.Root('E'), m_cards.Root('F'), m_cards.Root('G'), m_cards.Root('H')}},
        {"the clips",
         {kClipFolder},
         {m_cards.Root('F') + clip, m_cards.Root('G') + clip, m_cards.Dcim('H')},
         {m_cards.Root('F'), m_cards.Root('G'), m_cards.Root('H')}},
        {"none", {}, {m_cards.Dcim('H')}, {m_cards.Root('H')}},
    };
    // With both folders asked for, G gives two entries in Dcim mode but a single root in Root
    // mode. With only the clips asked for, E drops out and G keeps one entry.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PollCards(m_volumes, CardFolder::Dcim, c.movieFolders), c.dcim);
        EXPECT_EQ(PollCards(m_volumes, CardFolder::Root, c.movieFolders), c.root);
    }
    // Unasked, a drive without DCIM is not looked into at all.
    RecordingVolumes recording(m_volumes);
    PollCards(recording, CardFolder::Dcim);
    EXPECT_EQ(recording.CardFolderQueries(), 0);
}

// The first poll runs with no drives at all, the later ones with drives that each fail for another
// reason: no medium, no DCIM folder, a fixed type.
TEST_F(CardDetection, PollWithoutCardGivesAnEmptyList) {
    StringList cardDirs;
    cardDirs = PollCards(m_volumes, CardFolder::Dcim);
    EXPECT_TRUE(cardDirs.Empty());

    // Drives that are no cards, the last one scanned among them, leave no separator behind.
    m_cards.Card('D', "medium=absent\n");
    m_cards.Drive('E', false);
    m_cards.Card('F', "type=fixed\n");
    for (CardFolder folder : {CardFolder::Dcim, CardFolder::Root}) {
        cardDirs = PollCards(m_volumes, folder);
        EXPECT_TRUE(cardDirs.Empty());
    }
}

// Bytes are rounded to whole megabytes first, and from 950 MB on to gigabytes: 949499999 gives 949
// MB and stays "949", while 949500000 gives 950 MB and becomes "1G". Megabytes carry no unit, and
// there is no step above G, so two terabytes read "2000G".
TEST_F(CardDetection, CapacityLabelRoundsToMegabytesThenGigabytes) {
    struct Case {
        const char* capacity;
        const char* label;
    };
    const Case cases[] = {
        {"0", "0"},
        {"499999", "0"},
        {"500000", "1"},
        {"128000000", "128"},
        {"949400000", "949"},
        {"949499999", "949"},
        {"949500000", "1G"},
        {"950000000", "1G"},
        {"1449999999", "1G"},  // 1450 MB
        {"1500000000", "2G"},
        {"2000000000", "2G"},
        {"63864569856", "64G"},
        {"2000398934016", "2000G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        SimulatedCardSet cards;
        cards.Card('E', std::string("capacity=") + c.capacity + "\n");
        SimulatedVolumeService volumes(cards.Path());
        EXPECT_EQ(CapacityLabel(volumes, 'E'), c.label);
    }
}

// E states a capacity but has no medium, and F does not exist. Both give "N/A", which stays
// distinct from the "0" of a readable volume of size zero.
TEST_F(CardDetection, CapacityLabelIsNotAvailableWhenTheQueryFails) {
    m_cards.Card('E', "medium=absent\ncapacity=128000000\n");
    EXPECT_EQ(CapacityLabel(m_volumes, 'E'), "N/A");
    EXPECT_EQ(CapacityLabel(m_volumes, 'F'), "N/A");
}

}  // namespace
}  // namespace kalvo
