#include "ui/ui_thread_run_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace kalvo {
namespace {

// Records on which thread each call arrived, and answers the confirmation with what it is given.
class ThreadRecorder : public RunView {
public:
    PictureNeeds Pictures() const override { return {130, false}; }
    void TakeControlValues() override { Note("take"); }
    void BeginClosing() override {}
    void UpdateControlStates() override {}
    void CardsPolled(const StringList&) override {}
    void SetStatusText(const std::string& text) override { Note("status " + text); }
    void SetFileCountText(const std::string&) override {}
    void SetProgressRange(int) override {}
    void SetProgressPosition(int) override {}
    void ShowCollectProgress(const std::string&) override {}
    void ShowNamingProgress(const std::string&, int, int) override {}
    void SetProgressTarget(double) override {}
    void SetPulsePhase(int) override {}
    void SetFilesLeft(int) override {}
    void DrawProgressBar() override {}
    void ShowProgressBar() override {}
    void DrawCounterPanel() override {}
    void BeginCopyPhase(const RunProgress&) override {}
    void ReportFile(const FileOutcome& outcome, const RunProgress&) override { Note("file " + outcome.source); }
    void EndCopyPhase(const RunProgress&) override {}
    void ReportRunProblem(const RunProblem& problem) override { Note("problem " + problem.reason); }
    void PrepareStripForRun() override {}
    void EndStripRun() override {}
    void AppendSkipEntry(const std::string&) override {}
    void AppendMovieEntry(const std::string&) override {}
    void AppendPictureEntry(Image, const std::string&) override {}
    void AppendLoadError() override {}
    void ShowStrip() override {}
    void ResetStripToIdle() override {}
    void SetDriveActivity(int, double) override {}
    void FeedPicture(Image, int, int, double, int64_t) override {}
    void ShowCaption(const std::string&) override {}
    void ClearSceneRunFlag() override {}
    void ShowConfirmation(std::vector<FileEntry> plan) override { Note("plan " + std::to_string(plan.size())); }
    ConfirmAnswer ConfirmationAnswer() override {
        Note("answer");
        return answer;
    }
    void HideConfirmation() override {}
    void ShowMessageBox(const std::string& text, MessageIcon) override { Note("box " + text); }
    void RequestClose() override {}

    ConfirmAnswer answer = ConfirmAnswer::Continue;
    std::vector<std::string> calls;
    bool allOnUiThread = true;

private:
    void Note(const std::string& call) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) allOnUiThread = false;
        calls.push_back(call);
    }
};

// The worker's calls reach the view on the user interface thread and in the worker's order; a
// hands-over call does not wait for that thread, a waiting one does and brings its answer back.
TEST(UiThreadRunViewTest, CallsArriveOnTheUiThreadInOrderAndOnlyWaitingCallsBlock) {
    QObject ui;
    ThreadRecorder recorder;
    recorder.answer = ConfirmAnswer::Stop;
    UiThreadRunView view(ui, recorder);
    std::atomic<bool> handedOver{false};
    std::atomic<bool> done{false};
    ConfirmAnswer answer = ConfirmAnswer::Pending;

    std::thread worker([&] {
        view.SetStatusText("one");
        FileOutcome outcome;
        outcome.source = "/card/a.JPG";
        view.ReportFile(outcome, RunProgress{});
        view.ShowConfirmation(std::vector<FileEntry>(3));
        // Nothing has run on the user interface thread yet, which is not processing events: the
        // hands-over calls came back all the same.
        handedOver = true;
        answer = view.ConfirmationAnswer();
        view.ShowMessageBox("two", MessageIcon::Information);
        view.ReportRunProblem({RunStep::HandOffList, "three"});
        done = true;
    });
    for (int i = 0; i < 500 && !handedOver; ++i) QThread::msleep(2);
    EXPECT_TRUE(handedOver.load());
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(done.load());
    for (int i = 0; i < 500 && !done; ++i) QTest::qWait(2);
    worker.join();

    EXPECT_EQ(answer, ConfirmAnswer::Stop);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"status one", "file /card/a.JPG", "plan 3", "answer",
                                                        "box two", "problem three"}));
    EXPECT_TRUE(recorder.allOnUiThread);
}

TEST(UiThreadRunViewTest, CallsOnTheUiThreadGoStraightThrough) {
    QObject ui;
    ThreadRecorder recorder;
    UiThreadRunView view(ui, recorder);
    view.SetStatusText("now");
    EXPECT_EQ(view.ConfirmationAnswer(), ConfirmAnswer::Continue);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"status now", "answer"}));
}

}  // namespace
}  // namespace kalvo
