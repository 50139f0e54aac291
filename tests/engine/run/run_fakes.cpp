#include "engine/run/run_fakes.h"

#include <cstdio>

namespace kalvo::test {

// Arguments 5, 2.5 and "a" for text 9 give "T9(5|2.5|a)"; without arguments the brackets are left
// out too.
std::string FakeTexts::Format(int id, const std::vector<TextArg>& args) const {
    std::string text = "T" + std::to_string(id);
    if (args.empty()) return text;
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i != 0) text += "|";
        if (const auto* number = std::get_if<int64_t>(&args[i])) {
            text += std::to_string(*number);
        } else if (const auto* real = std::get_if<double>(&args[i])) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.1f", *real);
            text += buffer;
        } else {
            text += std::get<std::string>(args[i]);
        }
    }
    return text + ")";
}

int FakeCards::EjectCards(const StringList& folders) {
    const std::string folderList = JoinList(folders, ",");
    m_log.push_back("Eject: " + folderList);
    // The call is logged before this return, so a run with nothing to eject still leaves a bare
    // "Eject: " line.
    if (folderList.empty()) return -1;
    for (int i = 0; i < ejectResult; ++i) m_log.push_back("CardMessage: 108");
    return ejectResult;
}

StringList FakeCards::PollCards(CardFolder folder, const StringList& /*extensions*/) {
    m_log.push_back(folder == CardFolder::Root ? "Poll: root" : "Poll");
    return pollResult;
}

char FakeCards::DriveLetterOf(const std::string& path) const {
    for (const auto& [root, letter] : volumes) {
        // Roots are tried in the map's sorted order, so of two nested roots the outer one answers.
        if (path.rfind(root, 0) == 0) return letter;
    }
    return 0;
}

SourceRef FakeCards::SourceFor(const std::string& folder) {
    const auto given = sources.find(folder);
    return given != sources.end() ? given->second : CardService::SourceFor(folder);
}

void FakeClock::Sleep(std::chrono::milliseconds duration) {
    m_log.push_back("Sleep: " + std::to_string(duration.count()));
}

}  // namespace kalvo::test
