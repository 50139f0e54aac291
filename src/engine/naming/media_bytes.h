#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvo {

class SourceFile;

// The bytes of one file as the metadata readers ask for them: a few ranges at chosen offsets. Over a
// file, each range that the last read did not bring in costs one read of at least kReadAhead bytes, so
// that the small boxes and IFDs that follow each other come with one request; after kReadBudget reads
// every further range is refused, so that a file built to send a reader hopping cannot make it read a
// movie whole. In memory (tests, fuzzing) every range is there at once.
//
// Bytes alone do not bound a reader's work: a list of empty records (boxes, entries, items, extents of
// zero-sized fields) costs time but no bytes. So every range asked for, in memory too, costs a step,
// and a step more for each kBytesPerStep bytes of it, which the reader goes on to look at; after
// kWorkBudget steps every further range is refused. A normal file costs a few hundred steps.
class MediaBytes {
public:
    static constexpr size_t kReadAhead = 64 * 1024;
    static constexpr size_t kLargestRange = 1024 * 1024;
    static constexpr int kReadBudget = 12;
    static constexpr uint64_t kWorkBudget = 1 << 16;
    static constexpr uint64_t kBytesPerStep = 256;

    // Bytes held in memory, which must outlive this object.
    MediaBytes(const uint8_t* data, size_t size);
    // The open file `file`, which must outlive this object. A read brings at least `readAhead` bytes
    // where the file has them; a fuzzer makes that small, so that the edges of the reads fall inside
    // small files.
    explicit MediaBytes(SourceFile& file, size_t readAhead = kReadAhead);
    MediaBytes(const MediaBytes&) = delete;
    MediaBytes& operator=(const MediaBytes&) = delete;

    uint64_t Size() const { return m_size; }

    // The `length` bytes at `offset`; valid until the next call. Null when they do not lie whole in the
    // file, are longer than kLargestRange, come after the work budget is spent, or would need a read
    // after the read budget is spent or a read came short.
    const uint8_t* At(uint64_t offset, uint64_t length);

    // How many reads the file has had.
    int Reads() const { return m_reads; }
    // How many steps of work the ranges handed out have cost.
    uint64_t Steps() const { return m_steps; }

private:
    bool Holds(uint64_t offset, uint64_t length) const;
    // Takes the steps a range of `length` bytes costs; false, and nothing more for anyone, once they
    // do not fit in what is left of the work budget.
    bool TakeSteps(uint64_t length);

    SourceFile* m_file = nullptr;
    size_t m_readAhead = kReadAhead;
    const uint8_t* m_data = nullptr;  // the window's first byte
    uint64_t m_size = 0;
    uint64_t m_windowStart = 0;
    size_t m_windowSize = 0;
    std::vector<uint8_t> m_window;
    int m_reads = 0;
    uint64_t m_steps = 0;
};

// The text of `length` bytes at `first`, up to its first zero byte.
std::string TextUpToZero(const uint8_t* first, uint64_t length);

}  // namespace kalvo
