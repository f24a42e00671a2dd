#include "db/SqliteMemory.h"

#include "db/HugePageRuns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sqlite3.h>

namespace db {

namespace {

// Each allocation is preceded by its size, as the engine's own methods keep it; a large one also
// by the size of the run it lies in:
//   small: [size] data…          from the C library
//   large: [run size][size] data…   at the start of a run
using Word = sqlite3_int64;
constexpr size_t kWord = sizeof(Word);
constexpr size_t kLargeHeader = 2 * kWord;
// From this size on an allocation takes a run of its own.
constexpr size_t kLarge = size_t(1) << 20;
// The least a large allocation reserves. A sort buffer grows by doubling; reserved pages cost
// nothing until written, so it grows in place, without copying what it holds or faulting in
// and zeroing each larger buffer anew.
constexpr size_t kLargeReserve = size_t(64) << 20;

size_t roundUp8(size_t size)
{
    return (size + 7) & ~size_t(7);
}

Word *words(void *memory)
{
    return static_cast<Word *>(memory);
}

size_t sizeOf(void *memory)
{
    return size_t(words(memory)[-1]);
}

HugePageRuns::Run runOf(void *memory)
{
    return {words(memory) - 2, size_t(words(memory)[-2])};
}

void *memMalloc(int requested)
{
    if (requested <= 0)
        return nullptr;
    const size_t size = roundUp8(size_t(requested));
    if (size >= kLarge) {
        HugePageRuns::Run run;
        try {
            run = HugePageRuns::take(std::max(size + kLargeHeader, kLargeReserve));
        } catch (const std::bad_alloc &) {
            return nullptr; // the engine reports SQLITE_NOMEM
        }
        Word *header = words(run.address);
        header[0] = Word(run.size);
        header[1] = Word(size);
        return header + 2;
    }
    Word *header = static_cast<Word *>(std::malloc(size + kWord));
    if (!header)
        return nullptr;
    header[0] = Word(size);
    return header + 1;
}

void memFree(void *memory)
{
    if (!memory)
        return;
    if (sizeOf(memory) >= kLarge)
        HugePageRuns::give(runOf(memory));
    else
        std::free(words(memory) - 1);
}

int memSize(void *memory)
{
    return memory ? int(sizeOf(memory)) : 0;
}

void *memRealloc(void *memory, int requested)
{
    if (!memory)
        return memMalloc(requested);
    if (requested <= 0) {
        memFree(memory);
        return nullptr;
    }
    const size_t size = roundUp8(size_t(requested));
    const size_t oldSize = sizeOf(memory);
    if (oldSize < kLarge && size < kLarge) {
        Word *header = static_cast<Word *>(std::realloc(words(memory) - 1, size + kWord));
        if (!header)
            return nullptr;
        header[0] = Word(size);
        return header + 1;
    }
    if (oldSize >= kLarge && size >= kLarge && size + kLargeHeader <= runOf(memory).size) {
        words(memory)[-1] = Word(size); // still fits its run
        return memory;
    }
    void *moved = memMalloc(requested);
    if (!moved)
        return nullptr; // the old allocation stays, as realloc leaves it
    std::memcpy(moved, memory, std::min(size, oldSize));
    memFree(memory);
    return moved;
}

int memRoundup(int size)
{
    return int(roundUp8(size_t(size)));
}

int memInit(void *)
{
    return SQLITE_OK;
}

void memShutdown(void *) {}

} // namespace

void installSqliteMemory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static const sqlite3_mem_methods methods = {memMalloc, memFree, memRealloc, memSize, memRoundup, memInit, memShutdown, nullptr};
        // SQLITE_MISUSE when the engine was started already: it then keeps its own methods.
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    });
}

} // namespace db
