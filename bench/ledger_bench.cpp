// The import ledger's costs for one card of 2,000 files: looking them all up by the fast path (card,
// path, size and time), by content, recording them, and opening a ledger that already holds many
// imports; and a whole run over a card of 2,000 files imported before, as when it is inserted again.
// Each ledger lives in a fresh folder below the system's temporary folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/ledger/import_ledger.h"
#include "engine/model/card_service.h"
#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"
#include "engine/model/text_source.h"
#include "engine/run/run_import.h"
#include "engine/run/system_run_clock.h"
#include "mkcard/mkcard.h"

namespace {

using kalvo::ImportLedger;
using kalvo::ImportRecord;
using kalvo::LedgerStatus;

constexpr int kCardFiles = 2000;

// File `n` of card `card`; no two files share their content.
ImportRecord CardFile(int card, int n) {
    ImportRecord record;
    record.source = {"CARD-" + std::to_string(card),
                     "DCIM/" + std::to_string(100 + n / 1000) + "CANON/IMG_" + std::to_string(n) + ".JPG",
                     3000000 + static_cast<uint64_t>(card * kCardFiles + n) * 7, 1700000000 + n};
    record.hash = std::string(24, static_cast<char>(n)) + std::to_string(card * kCardFiles + n);
    record.libraryPath = "/home/someone/Pictures/2026/" + record.source.path;
    record.runTime = 1800000000;
    return record;
}

// A ledger holding `cards` cards of 2,000 files each, deleted when the object dies.
class FilledLedger {
public:
    explicit FilledLedger(int cards) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvo-ledger-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
        ImportLedger ledger(Path());
        m_ok = ledger.Open(0).status == LedgerStatus::Ok;
        for (int card = 0; m_ok && card < cards; ++card)
            for (int n = 0; m_ok && n < kCardFiles; ++n)
                m_ok = ledger.Record(CardFile(card, n)).status == LedgerStatus::Ok;
    }
    ~FilledLedger() { std::filesystem::remove_all(m_folder); }
    std::string Path() const { return m_folder + "/imported.db"; }
    bool Ok() const { return m_ok; }

private:
    std::string m_folder;
    bool m_ok = false;
};

// The ledger of 1 card, or of 50 cards (100,000 imports), each filled once for every benchmark that
// reads it.
const FilledLedger& Ledger(int64_t cards) {
    if (cards == 1) {
        static const FilledLedger one(1);
        return one;
    }
    static const FilledLedger fifty(50);
    return fifty;
}

// The files of the first card, the ones the look-ups ask for; false when the ledger cannot be opened.
bool OpenWithFirstCard(benchmark::State& state, ImportLedger& ledger, std::vector<ImportRecord>& files) {
    if (!Ledger(state.range(0)).Ok() || ledger.Open(0).status != LedgerStatus::Ok) {
        state.SkipWithError("no ledger");
        return false;
    }
    for (int n = 0; n < kCardFiles; ++n) files.push_back(CardFile(0, n));
    return true;
}

// Looks up the 2,000 files of the first card, all found. Argument: cards in the ledger.
void BM_FastPathLookup2000(benchmark::State& state) {
    ImportLedger ledger(Ledger(state.range(0)).Path());
    std::vector<ImportRecord> files;
    if (!OpenWithFirstCard(state, ledger, files)) return;
    for (auto _ : state) {
        int found = 0;
        for (const ImportRecord& file : files) found += ledger.FindBySourceIdentity(file.source).value.has_value();
        if (found != kCardFiles) return state.SkipWithError("a file was not found");
    }
    state.counters["records"] = static_cast<double>(state.range(0) * kCardFiles);
}
BENCHMARK(BM_FastPathLookup2000)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 2,000 files asked by size, then by size and hash: the content path.
void BM_ContentLookup2000(benchmark::State& state) {
    ImportLedger ledger(Ledger(state.range(0)).Path());
    std::vector<ImportRecord> files;
    if (!OpenWithFirstCard(state, ledger, files)) return;
    for (auto _ : state) {
        for (const ImportRecord& file : files) {
            benchmark::DoNotOptimize(ledger.HasSize(file.source.size).value);
            benchmark::DoNotOptimize(ledger.FindByFingerprint(file.source.size, file.hash).value);
        }
    }
}
BENCHMARK(BM_ContentLookup2000)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// Recording a card of 2,000 files, one transaction each, into a fresh ledger.
void BM_Record2000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FilledLedger filled(0);
        ImportLedger ledger(filled.Path());
        if (ledger.Open(0).status != LedgerStatus::Ok) return state.SkipWithError("no ledger");
        state.ResumeTiming();
        for (int n = 0; n < kCardFiles; ++n)
            if (ledger.Record(CardFile(0, n)).status != LedgerStatus::Ok) return state.SkipWithError("record");
    }
}
BENCHMARK(BM_Record2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a ledger of 100,000 imports, its check for damage included.
void BM_Open(benchmark::State& state) {
    const FilledLedger& filled = Ledger(50);
    if (!filled.Ok()) return state.SkipWithError("no ledger");
    for (auto _ : state) {
        ImportLedger ledger(filled.Path());
        if (ledger.Open(0).status != LedgerStatus::Ok) return state.SkipWithError("open");
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a run needs of a front end, doing nothing.
class QuietFrontEnd : public kalvo::TextSource,
                      public kalvo::CardService,
                      public kalvo::RunListener,
                      public kalvo::RunQuestions {
public:
    std::string Format(int, const std::vector<kalvo::TextArg>&) const override { return {}; }
    int EjectCards(const kalvo::StringList&) override { return -1; }
    kalvo::StringList PollCards(kalvo::CardFolder, const kalvo::StringList&) override { return {}; }
    char DriveLetterOf(const std::string&) const override { return 0; }
    kalvo::PictureNeeds Pictures() const override { return {}; }
    void Receive(kalvo::RunEvent) override {}
    kalvo::ConfirmAnswer ConfirmationAnswer() override { return kalvo::ConfirmAnswer::Continue; }
    void ShowMessage(const std::string&, kalvo::MessageIcon) override {}
    void ShowProblem(const kalvo::RunProblem&) override {}
};

// A whole run with -skipimported on over a card of 2,000 small pictures that a first run imported:
// collection, naming and the copy phase, in which every file is found by the fast path and none is
// read. The card lies on a file system without a UUID, so it is known by its folder.
void BM_ReinsertedCardRun2000(benchmark::State& state) {
    const FilledLedger folder(0);
    const std::filesystem::path root = std::filesystem::path(folder.Path()).parent_path();
    if (!kalvo::mkcard::WriteBulkCard((root / "card").string(), kCardFiles, 4000))
        return state.SkipWithError("no card");
    kalvo::RunInput input = kalvo::MachineRunInput();
    input.ledgerPath = folder.Path();
    kalvo::ImportSettings& settings = input.settings;
    settings.b_auto_detect = false;
    settings.b_manual_detect = true;
    settings.indir = {(root / "card/DCIM/").string()};
    settings.outdir = (root / "library/").string();
    settings.b_thumb = false;
    settings.b_orientation = false;
    settings.b_eject = false;
    settings.b_skip_imported = true;
    QuietFrontEnd front;
    kalvo::SystemRunClock clock;
    std::atomic<bool> cancel{false};
    const kalvo::RunServices services{front, front, clock};
    if (kalvo::RunImport(input, services, cancel, front, front).result.stats.copiedCount != kCardFiles)
        return state.SkipWithError("the first run did not copy the card");
    for (auto _ : state) {
        const kalvo::RunOutput again = kalvo::RunImport(input, services, cancel, front, front);
        if (again.result.stats.importedBeforeCount != kCardFiles) return state.SkipWithError("a file was not skipped");
    }
}
BENCHMARK(BM_ReinsertedCardRun2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
