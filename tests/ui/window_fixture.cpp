/*
 * Runs the real main window against a throwaway program folder, so that a test can click its
 * buttons and read back files and messages. The constructor redirects KALVO_VOLUMES and writes the
 * base settings; cards and further settings come next, then Open, then a wait for the run's end.
 * The presenter moves into the window, and m_messages is only a plain pointer to it.
 */
#include "ui/window_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "mkcard/mkcard.h"
#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"

namespace kalvo::test {

namespace fs = std::filesystem;

void RecordingPresenter::Show(const std::string& text, MessageIcon icon, const std::string& details) {
    shown.push_back({text, icon, details});
    // The message is a reference into `shown`, so a callback must not keep it: a later Show may
    // move the elements.
    if (whileShown) whileShown(shown.back());
}

WindowTest::WindowTest() {
    // Copied at once, since setenv may invalidate the pointer; the flag tells a variable set to
    // empty from an unset one.
    if (const char* volumes = std::getenv("KALVO_VOLUMES")) {
        m_hadVolumes = true;
        m_savedVolumes = volumes;
    }
    setenv("KALVO_VOLUMES", (m_temp / "volumes").c_str(), 1);
    for (const char* folder : {"bin", "volumes", "out"}) fs::create_directories(m_temp / folder);
    // Every run's outputs land in the test's own folder, whatever the defaults say.
    WriteSettings("");
}

WindowTest::~WindowTest() {
    m_window.reset();
    if (m_hadVolumes) {
        setenv("KALVO_VOLUMES", m_savedVolumes.c_str(), 1);
    } else {
        unsetenv("KALVO_VOLUMES");
    }
}

void WindowTest::WriteSettings(const std::string& ini) {
    // `ini` follows this section, so its lines belong to ProgramData until it opens a section
    // itself.
    const std::string base = "[ProgramData]\noutdir=" + Out() + "\nthumbdir=" + (m_temp / "thumbs/") +
                             "\nb_eject=0\n";
    ASSERT_TRUE(WriteTextFile(m_temp / "bin/Kalvo.ini", base + ini));
}

void WindowTest::InsertCard(char letter, int pictures) {
    const std::string folder = m_temp / ("volumes/" + std::string(1, letter) + "/DCIM/100TEST/");
    for (int i = 0; i < pictures; ++i) {
        mkcard::PictureSpec recipe;
        recipe.seed = static_cast<uint32_t>(i + 1);
        // Picture 3 gets seed 4, second 03 and IMG_0003.JPG; the single digit allows at most ten
        // pictures.
        const std::string shot = "2005:02:14 10:00:0" + std::to_string(i);
        recipe.exif.dateTimeOriginal = mkcard::AsciiTag{shot};
        ASSERT_TRUE(mkcard::WriteJpeg(folder + "IMG_000" + std::to_string(i) + ".JPG", recipe, mkcard::LocalTimeOf(shot)));
    }
}

void WindowTest::Open(const std::vector<std::string>& arguments) {
    // One window at a time, as in the program: the window catches the stop signals.
    m_window.reset();
    m_start = std::make_unique<ProgramStart>(m_temp / "bin/");
    m_start->LoadLanguage();
    m_start->LoadSettings(1000000000);
    auto presenter = std::make_unique<RecordingPresenter>();
    m_messages = presenter.get();
    // Set before the window exists, so that messages during Initialise reach it too.
    presenter->whileShown = m_whileShown;
    m_window = std::make_unique<MainWindow>(*m_start, std::move(presenter));
    m_window->show();
    m_window->Initialise(arguments);
}

bool WindowTest::WaitForRunEnd() {
    return WaitFor([this] { return m_window->Run().Idle(); });
}

bool WindowTest::Enabled(int id) const {
    // A missing control counts as disabled.
    QWidget* widget = m_window->Controls().Widget(id);
    return widget != nullptr && widget->isEnabled();
}

void WindowTest::Click(int id) {
    auto* button = qobject_cast<QAbstractButton*>(m_window->Controls().Widget(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::ClickAbort() { Click(ids::kAbort); }

std::vector<std::string> WindowTest::FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& item : fs::directory_iterator(folder, error)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WindowTest::Grab(const std::string& name) {
    m_window->grab().save(QString::fromStdString((fs::temp_directory_path() / name).string()));
}

}  // namespace kalvo::test
