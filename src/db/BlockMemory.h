#pragma once

#include "db/HugePageRuns.h"

#include <cstddef>
#include <vector>

namespace db {

// The memory of one value store's blocks, all given back at once by clear().
// A store's first megabyte comes from the heap, as any small result's should. Past it, blocks are
// carved from HugePageRuns: a result of tens of megabytes then costs one page fault per 2 MB run
// instead of one per 4 KB page (those faults were a sixth of a large query's time), or none when
// an earlier result's runs are reused.
class BlockMemory
{
public:
    BlockMemory() = default;
    BlockMemory(BlockMemory &&other) noexcept;
    BlockMemory &operator=(BlockMemory &&other) noexcept;
    BlockMemory(const BlockMemory &) = delete;
    BlockMemory &operator=(const BlockMemory &) = delete;
    ~BlockMemory();

    // `size` bytes, aligned for any value, left uninitialised; valid until clear().
    void *allocate(size_t size);
    void clear();

    // What a store takes from the heap before it turns to runs.
    static constexpr size_t kHeapBytes = size_t(1) << 20;

    // How many of the pieces handed out so far lie in runs (for tests).
    size_t piecesInRuns() const { return m_piecesInRuns; }

private:
    void *carve(size_t size);
    void swap(BlockMemory &other) noexcept;

    std::vector<void *> m_heapPieces;
    std::vector<HugePageRuns::Run> m_runs;
    size_t m_heapBytes = 0;
    char *m_free = nullptr;
    size_t m_left = 0;
    size_t m_piecesInRuns = 0;
};

} // namespace db
