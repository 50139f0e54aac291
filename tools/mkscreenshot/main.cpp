// mkscreenshot PROGRAM_FOLDER OUTPUT.png: opens the program's main window on the settings and modules
// of PROGRAM_FOLDER (the simulated cards of KALVO_VOLUMES), lets its scene draw, and grabs it to
// OUTPUT.png: the screenshot the metainfo names. Needs a display; the build gives it a private one.
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <string>

#include "app/program_start.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"

namespace {

// The screenshot shows the window as a user first sees it; a message box means something is wrong.
class FailingPresenter : public kalvo::MessagePresenter {
public:
    void Show(const std::string& text, kalvo::MessageIcon, const std::string& = {}) override {
        std::fprintf(stderr, "mkscreenshot: the window says: %s\n", text.c_str());
        shown = true;
    }
    bool shown = false;
};

// Long enough for the scene's timers to draw a few frames, the grid and the clock.
constexpr int kSettleMilliseconds = 1500;
// The release date, so that the clock and counters show the same on every build.
constexpr int64_t kStartTime = 1'765'800'000;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkscreenshot PROGRAM_FOLDER OUTPUT.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    kalvo::ProgramStart start(std::string(argv[1]) + "/");
    start.Load(kStartTime);
    auto presenter = std::make_unique<FailingPresenter>();
    FailingPresenter& messages = *presenter;
    kalvo::MainWindow window(start, std::move(presenter));
    window.show();
    window.Initialise({});
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "mkscreenshot: the window was not shown\n");
        return 1;
    }
    QTest::qWait(kSettleMilliseconds);
    if (messages.shown) return 1;
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "mkscreenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
