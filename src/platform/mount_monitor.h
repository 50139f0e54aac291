#pragma once

struct libmnt_monitor;

namespace kalvo {

// Tells when the kernel's mount table changes (a card mounted or unmounted, by anyone), through a file
// descriptor that a front end's event loop watches, so that the card detection can look at once
// instead of at its next poll. It never waits by itself. Used by one thread.
class MountMonitor {
public:
    MountMonitor();
    ~MountMonitor();
    MountMonitor(const MountMonitor&) = delete;
    MountMonitor& operator=(const MountMonitor&) = delete;

    // Readable when the table changed; -1 when the table cannot be watched here.
    int Fd() const { return m_fd; }
    // Takes the changes reported since the last call, so that the descriptor is quiet again; true
    // when there was one.
    bool TakeChanges();

private:
    libmnt_monitor* m_monitor = nullptr;
    int m_fd = -1;
};

}  // namespace kalvo
