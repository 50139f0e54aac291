#include "platform/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace kalvo {

namespace {

std::atomic<bool>* g_cancel = nullptr;
volatile sig_atomic_t g_interrupts = 0;

void OnInterrupt(int) {
    g_interrupts = g_interrupts + 1;
    if (g_interrupts > 1 || g_cancel == nullptr) _exit(130);
    g_cancel->store(true);
}

}  // namespace

bool IsTerminal(Stream stream) { return isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1; }

int TerminalColumns() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

bool ReadTerminalLine(std::string& line) {
    int fd = open("/dev/tty", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    line.clear();
    char c;
    ssize_t got;
    while ((got = read(fd, &c, 1)) == 1 && c != '\n') line += c;
    close(fd);
    return got == 1 || !line.empty();
}

void InstallInterruptHandler(std::atomic<bool>& cancel) {
    g_cancel = &cancel;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace kalvo
