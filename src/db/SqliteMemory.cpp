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

// Each allocation is preceded by its size, as the engine's own methods keep it.
using Header = sqlite3_int64;
constexpr size_t kHeader = sizeof(Header);
// From this size on an allocation takes runs of its own.
constexpr size_t kLarge = size_t(1) << 20;

size_t roundUp8(size_t size)
{
    return (size + 7) & ~size_t(7);
}

Header *headerOf(void *memory)
{
    return static_cast<Header *>(memory) - 1;
}

size_t sizeOf(void *memory)
{
    return size_t(*headerOf(memory));
}

size_t runSizeFor(size_t size)
{
    return HugePageRuns::roundedSize(size + kHeader);
}

void *memMalloc(int requested)
{
    if (requested <= 0)
        return nullptr;
    const size_t size = roundUp8(size_t(requested));
    void *block = nullptr;
    if (size >= kLarge) {
        try {
            block = HugePageRuns::take(runSizeFor(size));
        } catch (const std::bad_alloc &) {
            return nullptr; // the engine reports SQLITE_NOMEM
        }
    } else {
        block = std::malloc(size + kHeader);
        if (!block)
            return nullptr;
    }
    *static_cast<Header *>(block) = Header(size);
    return static_cast<Header *>(block) + 1;
}

void memFree(void *memory)
{
    if (!memory)
        return;
    const size_t size = sizeOf(memory);
    if (size >= kLarge)
        HugePageRuns::give(headerOf(memory), runSizeFor(size));
    else
        std::free(headerOf(memory));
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
        void *block = std::realloc(headerOf(memory), size + kHeader);
        if (!block)
            return nullptr;
        *static_cast<Header *>(block) = Header(size);
        return static_cast<Header *>(block) + 1;
    }
    if (oldSize >= kLarge && size >= kLarge && runSizeFor(size) == runSizeFor(oldSize)) {
        *headerOf(memory) = Header(size); // still fits its runs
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
