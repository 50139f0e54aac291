#pragma once

// Stand-ins for the services a front end gives the copy worker, all writing into one call log so that
// a test sees the order of everything the worker did.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/card_service.h"
#include "engine/model/run_clock.h"
#include "engine/model/text_source.h"

namespace kalvo::test {

using CallLog = std::vector<std::string>;

// Formats text n as "Tn" or "Tn(a|b|...)", numbers with %lld, doubles with %.1f, texts as they are,
// so a test can read every value a text was given.
class FakeTexts : public TextSource {
public:
    std::string Format(int id, const std::vector<TextArg>& args) const override;
};

// Card service with a chosen eject result; a failed eject logs the card layer's message first.
class FakeCards : public CardService {
public:
    explicit FakeCards(CallLog& log) : m_log(log) {}

    int EjectCards(const StringList& folders) override;
    StringList PollCards(CardFolder folder, const StringList& extensions) override;
    char DriveLetterOf(const std::string& path) const override;
    // The source given for a folder in `sources`, else a folder source.
    SourceRef SourceFor(const std::string& folder) override;

    // What EjectCards answers for a non-empty list; an empty list always answers -1.
    int ejectResult = 0;
    StringList pollResult;
    // Volume root folders and their letters.
    std::map<std::string, char> volumes;
    std::map<std::string, SourceRef> sources;

private:
    CallLog& m_log;
};

// A clock that stands still unless a test moves it; waits are logged, never slept.
class FakeClock : public RunClock {
public:
    explicit FakeClock(CallLog& log) : m_log(log) {}

    int64_t Now() override { return now; }
    void Sleep(std::chrono::milliseconds duration) override;

    int64_t now = 1'700'000'000;

private:
    CallLog& m_log;
};

}  // namespace kalvo::test
