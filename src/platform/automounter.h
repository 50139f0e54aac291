#pragma once

#include <map>
#include <set>
#include <string>

namespace kalvo {

// Mounts the cards that nobody mounted: where no desktop mounts inserted media (a window manager
// alone, a console), a card put in is mounted through UDisks2, as the calling user and where a
// desktop would mount it, so that the card detection finds it as any other card. Only file systems
// UDisks2 would offer a desktop for mounting (removable media, never internal disks) are mounted.
//
// A file system gets one chance: one that is in the reader, unmounted, at the first look is mounted
// at once; one that appears later is mounted at the look after the one that first saw it, if it is
// still unmounted then, which leaves a desktop that mounts media itself the time to do so (its mount
// is then its own). A card that was unmounted while in the reader (by an eject, or by the user) is
// not mounted again until it is put in again.
//
// What it mounted and is still mounted where it was mounted is unmounted when the object goes, so a
// program never leaves its own mounts behind; cards mounted by others are never touched here.
// Used by one thread at a time.
class Automounter {
public:
    // Talks to UDisks2 on the bus at `busAddress`, or on the system bus when it is empty.
    explicit Automounter(std::string busAddress = {});
    ~Automounter();
    Automounter(const Automounter&) = delete;
    Automounter& operator=(const Automounter&) = delete;

    // One look at the file systems, mounting those that are due.
    void MountNewCards();
    // Unmounts what this object mounted and is still mounted there.
    void UnmountOwnMounts();

private:
    std::string m_busAddress;
    bool m_looked = false;
    std::set<std::string> m_present;            // the removable file systems of the last look
    std::set<std::string> m_waiting;            // those that appeared unmounted at the last look
    std::map<std::string, std::string> m_own;   // object path -> the folder UDisks2 mounted it on
};

}  // namespace kalvo
