#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"

namespace kalvo::test {

// Message boxes as a list instead of on the screen, so that a test never waits for a click. An
// action can run while a box "is shown" (the worker waits then, as for a real box).
class RecordingPresenter : public MessagePresenter {
public:
    struct Message {
        std::string text;
        MessageIcon icon;
        std::string details;
    };
    void Show(const std::string& text, MessageIcon icon, const std::string& details = {}) override;
    std::vector<Message> shown;
    // Runs while a box is shown, the window as the box finds it.
    std::function<void(const Message&)> whileShown;
};

// The real main window on a program folder of its own (its Kalvo.ini and modules), simulated card
// drives and an output folder, all in a fresh temporary folder.
class WindowTest : public ::testing::Test {
public:
    WindowTest();
    ~WindowTest() override;

    // Writes `ini` as the program's Kalvo.ini; call before Open.
    void WriteSettings(const std::string& ini);
    // A card with `pictures` small pictures on simulated drive `letter`.
    void InsertCard(char letter, int pictures);
    // Builds the window, shows it and runs its start-up with `arguments`.
    void Open(const std::vector<std::string>& arguments = {});

    // Processes events until `done` holds; false when it did not within ten seconds.
    template <typename Condition>
    bool WaitFor(Condition done);
    // Until the run is idle: the worker has returned and the window has taken in all it reported.
    bool WaitForRunEnd();

    std::string Out() const { return m_temp / "out/"; }
    std::string Text(int id) const { return m_window->Controls().Text(id); }
    bool Enabled(int id) const;
    void Click(int id);
    void ClickAbort();
    std::vector<std::string> FilesIn(const std::string& folder) const;
    // The window grabbed to a PNG under the temporary folder of the tests, for a person to look at.
    void Grab(const std::string& name);

    TempDir m_temp;
    // The window tells the desktop of the runs it makes: never a real one's.
    ScopedVariable m_sessionBus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kalvo-test-bus"};
    std::string m_savedVolumes;
    bool m_hadVolumes = false;
    std::unique_ptr<ProgramStart> m_start;
    RecordingPresenter* m_messages = nullptr;
    // Handed to the presenter of the next window Open makes.
    std::function<void(const RecordingPresenter::Message&)> m_whileShown;
    std::unique_ptr<MainWindow> m_window;
};

template <typename Condition>
bool WindowTest::WaitFor(Condition done) {
    for (int i = 0; i < 1000 && !done(); ++i) QTest::qWait(10);
    return done();
}

}  // namespace kalvo::test
