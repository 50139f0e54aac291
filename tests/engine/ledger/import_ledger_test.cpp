/*
 * Runs the ledger against a real file in a temporary folder and checks what it finds, keeps, lists
 * and forgets. The fixture opens a new ledger before each of its tests, which fill it through
 * RecordAll and then compare the answers with the records they put in. Look-ups are driven by
 * tables of cases, where a miss is an Ok status with an empty value. The last test uses no fixture
 * and opens no ledger: it changes environment variables and asks for the default path.
 */
#include "engine/ledger/import_ledger.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/ledger/ledger_records.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::NumberedRecord;

class ImportLedgerTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a ledger that
    // did not open.
    void SetUp() override {
        const LedgerResult opened = m_ledger.Open(0);
        ASSERT_EQ(opened.status, LedgerStatus::Ok) << opened.reason;
    }

    void RecordAll(const std::vector<ImportRecord>& records) {
        for (const ImportRecord& record : records) ASSERT_EQ(m_ledger.Record(record).status, LedgerStatus::Ok);
    }

    test::TempDir m_dir;
    // Declared after m_dir, because its path is built from it and it must be destroyed before the
    // folder is. The folders state/kalvo do not exist yet, so Open has to make them.
    ImportLedger m_ledger{m_dir / "state/kalvo/imported.db"};
};

// The same file on another card slot, a renamed or reorganised library: what each look-up must find.
TEST_F(ImportLedgerTest, LooksUpBySourceIdentityFingerprintAndSize) {
    // The first two records share source, size and hash and differ in library path and run time,
    // so those two fields tell which one a look-up returned.
    const ImportRecord old = NumberedRecord("3A1F-0C22", 1);
    ImportRecord newer = old;
    newer.libraryPath = "/library/moved/IMG_1.JPG";
    newer.runTime = old.runTime + 100;
    const ImportRecord other = NumberedRecord("CANON_EOS", 2);
    RecordAll({old, newer, other});

    const SourceIdentity same = old.source;
    struct Case {
        const char* name;
        SourceIdentity source;
        const char* found;  // the library path expected, or null for none
    };
    // Changes a copy of the recorded identity, so each miss below differs from a match in a single
    // field.
    auto changed = [&](auto change) {
        SourceIdentity source = same;
        change(source);
        return source;
    };
    const Case cases[] = {
        {"same card, path, size and time: the newest record", same, "/library/moved/IMG_1.JPG"},
        {"another card", changed([](SourceIdentity& s) { s.card = "CANON_EOS"; }), nullptr},
        {"another path", changed([](SourceIdentity& s) { s.path = "DCIM/101CANON/IMG_1.JPG"; }), nullptr},
        {"another size", changed([](SourceIdentity& s) { s.size += 1; }), nullptr},
        {"another time", changed([](SourceIdentity& s) { s.time += 1; }), nullptr},
        {"path in other case", changed([](SourceIdentity& s) { s.path = "dcim/100canon/img_1.jpg"; }), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = m_ledger.FindBySourceIdentity(c.source);
        ASSERT_EQ(answer.result.status, LedgerStatus::Ok);
        // Fatal, because the value is dereferenced below and must not be when it is empty.
        ASSERT_EQ(answer.value.has_value(), c.found != nullptr);
        if (c.found != nullptr) {
            EXPECT_EQ(answer.value->libraryPath, c.found);
        }
    }

    struct ContentCase {
        const char* name;
        uint64_t size;
        std::string hash;
        std::optional<int64_t> runTime;
    };
    // Hashes are bytes that may contain a zero. The last two cases would match if the comparison
    // stopped at that zero or ignored case; the explicit length 2 keeps the zero in the string.
    const ContentCase contents[] = {
        {"same size and hash: the newest record", old.source.size, old.hash, newer.runTime},
        {"the other card's file", other.source.size, other.hash, other.runTime},
        {"same hash, other size", old.source.size + 1, old.hash, std::nullopt},
        {"same size, other hash", old.source.size, other.hash, std::nullopt},
        {"hash cut at its zero byte", old.source.size, "h", std::nullopt},
        {"hash as text of other case", old.source.size, std::string("H\0", 2) + "3A1F-0C22/1", std::nullopt},
    };
    for (const ContentCase& c : contents) {
        SCOPED_TRACE(c.name);
        const auto answer = m_ledger.FindByFingerprint(c.size, c.hash);
        ASSERT_EQ(answer.result.status, LedgerStatus::Ok);
        ASSERT_EQ(answer.value.has_value(), c.runTime.has_value());
        if (c.runTime) {
            EXPECT_EQ(answer.value->runTime, *c.runTime);
        }
    }

    // The zero is spelled uint64_t so that all four pairs have one type, which the braced list
    // needs.
    for (const auto& [size, has] : {std::pair{old.source.size, true}, std::pair{other.source.size, true},
                                    std::pair{old.source.size + 5, false}, std::pair{uint64_t{0}, false}}) {
        SCOPED_TRACE(size);
        const auto answer = m_ledger.HasSize(size);
        ASSERT_EQ(answer.result.status, LedgerStatus::Ok);
        EXPECT_EQ(answer.value, has);
    }
}

TEST_F(ImportLedgerTest, KeepsEveryFieldAcrossOpens) {
    const ImportRecord record = NumberedRecord("3A1F-0C22", 7);
    RecordAll({record});
    // A second ledger on the same file, so the record has to come from disk.
    ImportLedger again(m_ledger.Path());
    ASSERT_EQ(again.Open(0).status, LedgerStatus::Ok);
    const auto found = again.FindBySourceIdentity(record.source);
    ASSERT_TRUE(found.value.has_value());
    EXPECT_EQ(*found.value, record);
}

TEST_F(ImportLedgerTest, ListsByCardAndRunTimeAndForgets) {
    ImportRecord late = NumberedRecord("B-CARD", 1);
    // Too large for 32 bits, and later than the other B-CARD record. IMG_1 must therefore come
    // after IMG_2, which ordering by path would not give.
    late.runTime = 9000000000;
    RecordAll({late, NumberedRecord("B-CARD", 2), NumberedRecord("A-CARD", 5), NumberedRecord("A-CARD", 3)});

    auto order = [&] {
        std::vector<std::string> seen;
        for (const ImportRecord& r : m_ledger.List().value) seen.push_back(r.source.card + " " + r.source.path);
        return seen;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{
                           "A-CARD DCIM/100CANON/IMG_3.JPG", "A-CARD DCIM/100CANON/IMG_5.JPG",
                           "B-CARD DCIM/100CANON/IMG_2.JPG", "B-CARD DCIM/100CANON/IMG_1.JPG"}));

    // The value is the number of records removed; an unknown card gives 0 and is no failure.
    EXPECT_EQ(m_ledger.Forget("B-CARD").value, 2);
    EXPECT_EQ(m_ledger.Forget("NO-CARD").value, 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"A-CARD DCIM/100CANON/IMG_3.JPG", "A-CARD DCIM/100CANON/IMG_5.JPG"}));
    EXPECT_FALSE(m_ledger.HasSize(late.source.size).value);

    EXPECT_EQ(m_ledger.ForgetAll().value, 2);
    EXPECT_TRUE(m_ledger.List().value.empty());
    // Forgetting everything leaves the ledger usable, even for a record it held before.
    EXPECT_EQ(m_ledger.Record(late).status, LedgerStatus::Ok);
}

// A card label or path that reads as SQL is only ever a value.
TEST_F(ImportLedgerTest, TakesQuotesInValuesAsText) {
    ImportRecord record = NumberedRecord("x'); DELETE FROM imports; --", 1);
    RecordAll({NumberedRecord("KEEP", 1), record});
    // Pasted into the SQL, this label would match every row; 0 shows it was compared as text.
    EXPECT_EQ(m_ledger.Forget("x' OR '1'='1").value, 0);
    EXPECT_EQ(m_ledger.Forget(record.source.card).value, 1);
    EXPECT_EQ(m_ledger.List().value.size(), 1u);
}

TEST(ImportLedgerPathTest, LivesInTheUsersStateFolder) {
    const char* state = getenv("XDG_STATE_HOME");
    const char* home = getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. Later the two pointers serve only
    // to tell an unset variable from an empty one.
    const std::string savedState = state ? state : "", savedHome = home ? home : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(ImportLedger::DefaultPath(), "/var/state/kalvo/imported.db");
    // A relative state folder is ignored, and the path falls back to .local/state under HOME, as
    // it does when the variable is unset.
    setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(ImportLedger::DefaultPath(), "/home/someone/.local/state/kalvo/imported.db");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(ImportLedger::DefaultPath(), "/home/someone/.local/state/kalvo/imported.db");
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore and
    // later tests see the old environment.
    state ? setenv("XDG_STATE_HOME", savedState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace kalvo
