/*
 * Answers the two ledger requests by first building an ImportsReply and only then printing it.
 * AnswerImportsRequest takes the ledger's default path, hands over to ListImports or
 * ForgetImports, and writes their output, error and status. Both open the ledger with OpenExisting
 * before they use it and turn a failed step into a reply with status 1. Text from the ledger or
 * the command line goes through Shown before it enters a line.
 */
#include "app/imports_command.h"

#include <cstdio>

#include "app/builtin_strings.h"
#include "app/command_line.h"
#include "app/option_table.h"
#include "app/terminal_text.h"
#include "engine/ledger/import_ledger.h"
#include "engine/naming/name_pattern.h"

namespace kalvo {

namespace {

// The ledger holds what came from cards and folders: a control byte in it must not reach the terminal.
std::string Shown(const std::string& text) {
    return EscapeForTerminal(text);
}

std::string Line(const StringTable& texts, int id, const std::vector<TextArg>& args) {
    return texts.Format(id, args) + "\n";
}

ImportsReply Printed(std::string out) {
    return {std::move(out), {}, 0};
}

// The message has no line break of its own, unlike what Line makes: AnswerImportsRequest adds it
// when it prints the error.
ImportsReply Fault(const StringTable& texts, const LedgerResult& result) {
    return {{}, texts.Format(kLedgerFaultText, {Shown(result.reason)}), 1};
}

// The run time stands in for both the shooting and the import time, so a date field of the pattern
// shows the same moment whichever of the two it reads.
std::string RunDate(const StringTable& texts, int64_t runTime) {
    return ExpandNamePattern(texts.Text(kRunDatePatternText), runTime, runTime, "", "", "", "", 0, "");
}

std::string FileLine(const StringTable& texts, const ImportRecord& record) {
    const std::string from = Shown(record.source.path);
    const std::string to = Shown(record.libraryPath);
    if (record.backupPath.empty()) return Line(texts, kImportedFileText, {from, to});
    return Line(texts, kImportedFileWithBackupText, {from, to, Shown(record.backupPath)});
}

}  // namespace

ImportsReply ListImports(const StringTable& texts, const std::string& ledgerPath) {
    ImportLedger ledger(ledgerPath);
    const LedgerResult opened = ledger.OpenExisting();
    if (opened.status == LedgerStatus::Unusable) return Printed(Line(texts, kNoImportsText, {}));
    if (!opened.Done()) return Fault(texts, opened);
    const auto listed = ledger.List();
    if (!listed.result.Done()) return Fault(texts, listed.result);
    if (listed.value.empty()) return Printed(Line(texts, kNoImportsText, {}));

    ImportsReply reply;
    const ImportRecord* previous = nullptr;
    for (const ImportRecord& record : listed.value) {
        // Headings come from comparing a record with the one before it, so the list must arrive
        // sorted by card, then run. Card A with runs 1, 1, 2 prints the card once, run 1 over two
        // files and run 2 over one.
        const bool newCard = previous == nullptr || previous->source.card != record.source.card;
        if (newCard) reply.out += Line(texts, kImportedCardText, {Shown(record.source.card)});
        // A new card repeats the run line even when its run time equals the last one's. Testing
        // newCard first also keeps the null `previous` of the first record from being read.
        if (newCard || previous->runTime != record.runTime)
            reply.out += Line(texts, kImportedRunText, {RunDate(texts, record.runTime)});
        reply.out += FileLine(texts, record);
        previous = &record;
    }
    return reply;
}

ImportsReply ForgetImports(const StringTable& texts, const std::string& ledgerPath, const std::string& card) {
    const bool all = card == "all";
    // Made up front because two cases below return it: an Unusable ledger and a count of 0. Its
    // status is 0 for "all" and 1 for a named card.
    const ImportsReply none = all ? Printed(Line(texts, kNoImportsText, {}))
                                  : ImportsReply{{}, texts.Format(kNoImportsOfCardText, {Shown(card)}), 1};
    ImportLedger ledger(ledgerPath);
    const LedgerResult opened = ledger.OpenExisting();
    if (opened.status == LedgerStatus::Unusable) return none;
    if (!opened.Done()) return Fault(texts, opened);
    const LedgerAnswer<int64_t> forgotten = all ? ledger.ForgetAll() : ledger.Forget(card);
    if (!forgotten.result.Done()) return Fault(texts, forgotten.result);
    if (forgotten.value == 0) return none;
    return Printed(Line(texts, kForgottenImportsText, {forgotten.value}));
}

int AnswerImportsRequest(const StringTable& texts, const InfoRequestWords& asked) {
    const std::string ledger = ImportLedger::DefaultPath();
    // Refused before any ledger is opened, so a forgotten card name cannot change the records.
    if (asked.asked == InfoRequest::ForgetImported && asked.value.empty()) {
        const std::string refused =
            CommandLineErrorText(texts, CommandLineError::IllegalOption, "--forget-imported", "");
        std::fprintf(stderr, "%s\n%s", MessageForTerminal(texts, MessageIcon::Error, refused).c_str(),
                     UsageText(texts).c_str());
        return 2;
    }
    const ImportsReply reply = asked.asked == InfoRequest::Imported
                                   ? ListImports(texts, ledger)
                                   : ForgetImports(texts, ledger, asked.value);
    std::fputs(reply.out.c_str(), stdout);
    if (!reply.error.empty())
        std::fprintf(stderr, "%s\n", MessageForTerminal(texts, MessageIcon::Error, reply.error).c_str());
    return reply.status;
}

}  // namespace kalvo
