#include "ui/ui_thread_run_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace kalvo {
namespace {

// Records on which thread each event and question arrived, and answers the confirmation with what it
// is given.
class ThreadRecorder : public RunListener, public RunQuestions {
public:
    PictureNeeds Pictures() const override { return {130, false}; }
    void Receive(RunEvent event) override {
        if (const auto* status = std::get_if<StatusText>(&event)) Note("status " + status->text);
        if (const auto* file = std::get_if<FileFinished>(&event)) Note("file " + file->outcome.source);
        if (const auto* plan = std::get_if<PlanToConfirm>(&event)) Note("plan " + std::to_string(plan->plan.size()));
        if (const auto* entry = std::get_if<StripEntry>(&event))
            Note("entry " + std::to_string(entry->preview.GetWidth()) + " " + entry->dest);
    }
    ConfirmAnswer ConfirmationAnswer() override {
        Note("answer");
        return answer;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { Note("box " + text); }
    void ShowProblem(const RunProblem& problem) override { Note("problem " + problem.reason); }

    ConfirmAnswer answer = ConfirmAnswer::Continue;
    std::vector<std::string> calls;
    bool allOnUiThread = true;

private:
    void Note(const std::string& call) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) allOnUiThread = false;
        calls.push_back(call);
    }
};

// A strip preview of `width` x 2 grey pixels.
Image Preview(int width) {
    Image preview;
    std::vector<uint8_t> grey(static_cast<size_t>(width) * 2, 128);
    QImage picture(grey.data(), width, 2, width, QImage::Format_Grayscale8);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    preview.LoadFromMemory(reinterpret_cast<const uint8_t*>(jpeg.constData()), static_cast<size_t>(jpeg.size()));
    return preview;
}

// The worker's events reach the listener on the user interface thread and in the worker's order, each
// a value of its own; an event does not wait for that thread, a question does and brings its answer
// back.
TEST(UiThreadRunViewTest, EventsAndQuestionsArriveOnTheUiThreadInOrderAndOnlyQuestionsBlock) {
    QObject ui;
    ThreadRecorder recorder;
    recorder.answer = ConfirmAnswer::Stop;
    UiThreadRunView view(ui, recorder, recorder);
    EXPECT_EQ(view.Pictures().previewWidth, 130);
    std::atomic<bool> handedOver{false};
    std::atomic<bool> done{false};
    ConfirmAnswer answer = ConfirmAnswer::Pending;

    std::thread worker([&] {
        view.Receive(StatusText{"one"});
        FileOutcome outcome;
        outcome.source = "/card/a.JPG";
        view.Receive(FileFinished{outcome, RunProgress{}});
        // The worker's own preview goes on with the next file: the listener's copy stays as it was.
        StripEntry entry{StripEntryKind::Picture, "/out/a.JPG", Preview(16), {64, 2}};
        view.Receive(entry);
        entry.preview = Preview(8);
        view.Receive(PlanToConfirm{std::vector<FileEntry>(3)});
        // Nothing has run on the user interface thread yet, which is not processing events: the
        // events came back all the same.
        handedOver = true;
        answer = view.ConfirmationAnswer();
        view.ShowMessage("two", MessageIcon::Information);
        view.ShowProblem({RunStep::HandOffList, "three"});
        done = true;
    });
    for (int i = 0; i < 500 && !handedOver; ++i) QThread::msleep(2);
    EXPECT_TRUE(handedOver.load());
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(done.load());
    for (int i = 0; i < 500 && !done; ++i) QTest::qWait(2);
    worker.join();

    EXPECT_EQ(answer, ConfirmAnswer::Stop);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"status one", "file /card/a.JPG", "entry 16 /out/a.JPG",
                                                        "plan 3", "answer", "box two", "problem three"}));
    EXPECT_TRUE(recorder.allOnUiThread);
}

TEST(UiThreadRunViewTest, EventsAndQuestionsOnTheUiThreadGoStraightThrough) {
    QObject ui;
    ThreadRecorder recorder;
    UiThreadRunView view(ui, recorder, recorder);
    view.Receive(StatusText{"now"});
    EXPECT_EQ(view.ConfirmationAnswer(), ConfirmAnswer::Continue);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"status now", "answer"}));
}

}  // namespace
}  // namespace kalvo
