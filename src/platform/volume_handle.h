#pragma once

namespace kalvo {

// An opened volume on which the eject steps are carried out, in this order. Each step answers whether
// it succeeded; the caller decides about retries and what a failure means.
class VolumeHandle {
public:
    virtual ~VolumeHandle() = default;

    // Takes exclusive use of the volume; fails while another program holds files open on it.
    virtual bool Lock() = 0;
    // Takes the file system offline; after success the drive's folders are gone.
    virtual bool Dismount() = 0;
    virtual bool AllowRemoval() = 0;
    virtual bool Eject() = 0;
    // Releases the handle (and the lock).
    virtual bool Close() = 0;
};

}  // namespace kalvo
