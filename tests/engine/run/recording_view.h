#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"
#include "engine/run/run_fakes.h"

namespace kalvo::test {

// Records every event and question of the worker as one line of the call log, in order, e.g.
// "Status: T111", "Activity: 4=2", "Picture: 8x6 /out/a.JPG". Can set m_cancel when a chosen line is
// logged, and run any other action there (remove a file, move the clock).
class RecordingView : public RunListener, public RunQuestions {
public:
    RecordingView(std::atomic<bool>& cancel, CallLog& log) : m_cancel(cancel), m_log(log) {}

    // Sets m_cancel right after the `occurrence`-th line that starts with `prefix` (from 1).
    void CancelAt(const std::string& prefix, int occurrence = 1);
    // Runs `action` right after the `occurrence`-th line that starts with `prefix`.
    void At(const std::string& prefix, int occurrence, std::function<void()> action);

    // A strip as wide as the tests' 64 x 48 pictures decoded at one eighth, and a scene.
    PictureNeeds pictures{8, true};
    // What ConfirmationAnswer returns: `pendingPolls` times Pending, then `answer`.
    ConfirmAnswer answer = ConfirmAnswer::Continue;
    int pendingPolls = 0;
    // The progress lines of the naming pass, apart from the log, since their order follows the file
    // system's listing.
    std::vector<std::string> namingTexts;
    // Every file's outcome, for the tests that ask what became of each file.
    std::vector<FileOutcome> outcomes;
    // The progress at the start of the copy phase, with each outcome, then at its end.
    std::vector<RunProgress> progress;
    // Every strip entry, with its preview and the picture's size.
    std::vector<StripEntry> entries;
    // Every line this view logged, with the thread it came from: the copy stream reports the drive's
    // activity beside the worker.
    std::vector<std::pair<std::thread::id, std::string>> threadLines;

    PictureNeeds Pictures() const override { return pictures; }
    void Receive(RunEvent event) override;

    ConfirmAnswer ConfirmationAnswer() override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    void ShowProblem(const RunProblem& problem) override;

    // Logs a line of the test's own, from any thread of the run, in turn with the run's events.
    void Note(const std::string& line) { Record(line); }

    // The line an event is logged as.
    static std::string LineOf(const RunEvent& event);

private:
    struct Trigger {
        std::string prefix;
        int occurrence = 0;
        std::function<void()> action;
    };

    void Keep(const RunEvent& event);
    void Record(const std::string& line);

    std::atomic<bool>& m_cancel;
    CallLog& m_log;
    std::vector<Trigger> m_triggers;
    std::recursive_mutex m_mutex;  // a trigger's action may log in turn
};

}  // namespace kalvo::test
