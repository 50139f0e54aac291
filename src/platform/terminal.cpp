/*
 * Asks the user a question on the controlling terminal and reports what the standard streams are
 * connected to. AskOnTerminal opens the terminal, writes the question and hands the descriptor to
 * ReadAnswer, which waits on the terminal and the stop descriptor together. That way a caught
 * signal ends the wait without any typing.
 */
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_descriptor.h"
#include "platform/stop_signals.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// write may take only part of the text, so the loop goes on from `done`; any error but EINTR drops
// the rest silently.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}

// One line from `tty`, unless `stopFd` becomes readable first. A line cut short by the terminal's
// end still counts as typed.
TerminalAnswer ReadAnswer(int tty, int stopFd, std::string& answer) {
    // poll ignores a negative descriptor, so a `stopFd` of -1 waits on the terminal alone.
    struct pollfd waits[2] = {{tty, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        const int ready = poll(waits, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return TerminalAnswer::None;
        // Tested before the terminal, so a stop wins when both are ready.
        if (waits[1].revents & POLLIN) return TerminalAnswer::Interrupted;
        // Hang-up and error flags also pass this test; the read below then reports the end.
        if (waits[0].revents == 0) continue;
        char c = 0;
        // Reading single bytes leaves whatever follows the newline unread.
        const ssize_t got = read(tty, &c, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return answer.empty() ? TerminalAnswer::None : TerminalAnswer::Given;
        if (c == '\n') return TerminalAnswer::Given;
        answer += c;
    }
}

}  // namespace

bool IsTerminal(Stream stream) { return isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1; }

bool IsDumbTerminal() { return EnvironmentValue("TERM") == "dumb"; }

int TerminalColumns() {
    struct winsize size {};
    // The call can succeed with a width of 0, which counts as unknown.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

TerminalAnswer AskOnTerminal(const std::string& question, std::string& answer, const StopSignals* stop) {
    // ReadAnswer appends to `answer`, so it must start empty; after an interruption it may hold
    // part of a line.
    answer.clear();
    FileDescriptor tty(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!tty.Valid()) {
        std::fprintf(stderr, "%s\n", question.c_str());
        return TerminalAnswer::None;
    }
    WriteAll(tty.Get(), question);
    const TerminalAnswer result = ReadAnswer(tty.Get(), stop != nullptr ? stop->Fd() : -1, answer);
    // The user's Enter ended the line; otherwise what follows starts on a line of its own.
    if (result != TerminalAnswer::Given) WriteAll(tty.Get(), "\n");
    return result;
}

}  // namespace kalvo
