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
    const std::uintptr_t start = roundedSize(first);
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

class Spares
{
public:
    // Never destroyed: stores and connections held by other statics give runs back at exit.
    static Spares &instance()
    {
        static Spares *const spares = new Spares;
        return *spares;
    }

    Run take(size_t size)
    {
        {
            const std::lock_guard lock(m_mutex);
            size_t best = m_runs.size();
            for (size_t i = 0; i < m_runs.size(); ++i) {
                if (m_runs[i].size >= size && (best == m_runs.size() || m_runs[i].size < m_runs[best].size))
                    best = i;
            }
            if (best < m_runs.size()) {
                const Run run = m_runs[best];
                m_runs.erase(m_runs.begin() + qsizetype(best));
                m_bytes -= run.size;
                return run;
            }
        }
        const size_t rounded = roundedSize(size);
        return {mapRun(rounded), rounded};
    }

    void give(const Run &run)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_bytes + run.size <= kSpareBytes) {
                m_runs.push_back(run);
                m_bytes += run.size;
                return;
            }
        }
        unmapRun(run.address, run.size);
    }

    size_t keptBytes()
    {
        const std::lock_guard lock(m_mutex);
        return m_bytes;
    }

private:
    Spares() { m_runs.reserve(kSpareBytes / kRunBytes); }

    std::mutex m_mutex;
    std::vector<Run> m_runs; // never more than kSpareBytes / kRunBytes
    size_t m_bytes = 0;
};

} // namespace

size_t roundedSize(size_t size)
{
    return (size + kRunBytes - 1) / kRunBytes * kRunBytes;
}

Run take(size_t size)
{
    Q_ASSERT(size > 0);
    return Spares::instance().take(size);
}

void give(const Run &run)
{
    Spares::instance().give(run);
}

size_t keptBytes()
{
    return Spares::instance().keptBytes();
}

} // namespace db::HugePageRuns
