#include "db/HugePageRuns.h"

#include <QtGlobal>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace db::HugePageRuns {

namespace {

void *mapRun(size_t size)
{
#ifdef Q_OS_LINUX
    // Mapped one run larger than asked, then trimmed to a run boundary: the kernel can back
    // only aligned 2 MB ranges with a huge page.
    const size_t span = size + kRunBytes;
    void *mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (first + kRunBytes - 1) / kRunBytes * kRunBytes;
    if (start > first)
        munmap(mapped, start - first);
    const std::uintptr_t end = first + span;
    if (end > start + size)
        munmap(reinterpret_cast<void *>(start + size), end - (start + size));
    void *run = reinterpret_cast<void *>(start);
    // Only a hint: where huge pages are off the run is ordinary memory.
    madvise(run, size, MADV_HUGEPAGE);
    return run;
#else
    return ::operator new(size, std::align_val_t(kRunBytes));
#endif
}

void unmapRun(void *run, size_t size)
{
#ifdef Q_OS_LINUX
    munmap(run, size);
#else
    Q_UNUSED(size);
    ::operator delete(run, std::align_val_t(kRunBytes));
#endif
}

struct SpareRun
{
    void *address;
    size_t size;
};

class Spares
{
public:
    static Spares &instance()
    {
        static Spares spares;
        return spares;
    }

    void *take(size_t size)
    {
        {
            const std::lock_guard lock(m_mutex);
            for (size_t i = m_runs.size(); i-- > 0;) {
                if (m_runs[i].size == size) {
                    void *run = m_runs[i].address;
                    m_runs.erase(m_runs.begin() + qsizetype(i));
                    m_bytes -= size;
                    return run;
                }
            }
        }
        return mapRun(size);
    }

    void give(void *run, size_t size)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_bytes + size <= kSpareBytes) {
                m_runs.push_back({run, size});
                m_bytes += size;
                return;
            }
        }
        unmapRun(run, size);
    }

private:
    Spares() { m_runs.reserve(kSpareBytes / kRunBytes); }

    std::mutex m_mutex;
    std::vector<SpareRun> m_runs; // never more than kSpareBytes / kRunBytes
    size_t m_bytes = 0;
};

} // namespace

size_t roundedSize(size_t size)
{
    return (size + kRunBytes - 1) / kRunBytes * kRunBytes;
}

void *take(size_t size)
{
    Q_ASSERT(size > 0 && size % kRunBytes == 0);
    return Spares::instance().take(size);
}

void give(void *run, size_t size)
{
    Spares::instance().give(run, size);
}

} // namespace db::HugePageRuns
