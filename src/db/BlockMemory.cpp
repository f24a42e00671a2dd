#include "db/BlockMemory.h"

#include <new>
#include <utility>

namespace db {

namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);

size_t roundUp(size_t size, size_t step)
{
    return (size + step - 1) / step * step;
}

} // namespace

BlockMemory::BlockMemory(BlockMemory &&other) noexcept
{
    swap(other);
}

BlockMemory &BlockMemory::operator=(BlockMemory &&other) noexcept
{
    if (this != &other) {
        clear();
        swap(other);
    }
    return *this;
}

void BlockMemory::swap(BlockMemory &other) noexcept
{
    std::swap(m_heapPieces, other.m_heapPieces);
    std::swap(m_runs, other.m_runs);
    std::swap(m_heapBytes, other.m_heapBytes);
    std::swap(m_free, other.m_free);
    std::swap(m_left, other.m_left);
    std::swap(m_piecesInRuns, other.m_piecesInRuns);
}

BlockMemory::~BlockMemory()
{
    clear();
}

void *BlockMemory::allocate(size_t size)
{
    size = roundUp(size == 0 ? 1 : size, kAlignment);
    if (m_heapBytes + size <= kHeapBytes) {
        m_heapPieces.reserve(m_heapPieces.size() + 1); // so that a failed push_back cannot leak
        void *piece = ::operator new(size);
        m_heapPieces.push_back(piece);
        m_heapBytes += size;
        return piece;
    }
    return carve(size);
}

void *BlockMemory::carve(size_t size)
{
    if (size > m_left) {
        // The rest of the current run is left unused: pieces are small beside a run.
        m_runs.reserve(m_runs.size() + 1);
        const HugePageRuns::Run run = HugePageRuns::take(size);
        m_runs.push_back(run);
        m_free = static_cast<char *>(run.address);
        m_left = run.size;
    }
    void *piece = m_free;
    m_free += size;
    m_left -= size;
    ++m_piecesInRuns;
    return piece;
}

void BlockMemory::clear()
{
    for (void *piece : m_heapPieces)
        ::operator delete(piece);
    for (const HugePageRuns::Run &run : m_runs)
        HugePageRuns::give(run);
    m_heapPieces.clear();
    m_runs.clear();
    m_heapBytes = 0;
    m_free = nullptr;
    m_left = 0;
    m_piecesInRuns = 0;
}

} // namespace db
