#pragma once

#include <cstddef>

namespace db {

// Large runs of memory for the biggest buffers of a query (its result's blocks and the engine's
// sort buffer), each a multiple of 2 MB, aligned to 2 MB and offered to the kernel for huge
// pages: filling tens of megabytes then takes one page fault per 2 MB instead of one per 4 KB.
// Runs given back are kept, up to a bound, for the next query of the same size, which then
// writes into memory already mapped instead of faulting in and zeroing fresh pages.
namespace HugePageRuns {

constexpr size_t kRunBytes = size_t(2) << 20;
// What is kept for reuse, in all: enough for a month's query to run again.
constexpr size_t kSpareBytes = size_t(192) << 20;

struct Run
{
    void *address = nullptr;
    size_t size = 0; // a multiple of kRunBytes
};

// `size` rounded up to whole runs.
size_t roundedSize(size_t size);
// A run of at least `size` bytes, its contents unspecified: the smallest kept run that is large
// enough, or else fresh memory of `size` rounded up to whole runs. Pages of a fresh run cost
// nothing until they are first written.
Run take(size_t size);
// Gives back a run as it was taken.
void give(const Run &run);
// The bytes of the runs kept for reuse: never more than kSpareBytes.
size_t keptBytes();

} // namespace HugePageRuns

} // namespace db
