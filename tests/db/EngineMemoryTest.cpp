// The engine's large allocations (db/SqliteMemory.cpp) and the runs they come from
// (db/HugePageRuns.cpp): a buffer grown in place stays within its run, header and all, and the
// runs kept for reuse stay within their cap.
#include "db/HugePageRuns.h"
#include "db/SqliteMemory.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Whether the page holding `address` is mapped in this process (on Linux; elsewhere assumed).
bool isMapped(const void *address)
{
#ifdef Q_OS_LINUX
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    unsigned char resident = 0;
    return mincore(reinterpret_cast<void *>(uintptr_t(address) / page * page), 1, &resident) == 0;
#else
    Q_UNUSED(address);
    return true;
#endif
}

} // namespace

// A sort buffer of 1 MB reserves a run of 64 MB; grown to the run's end it must still leave room
// for its header at the run's start, or its last bytes lie past the run.
TEST(EngineMemoryTest, ABufferGrownToItsRunsEndStaysWithinTheRun)
{
    db::installSqliteMemory();
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    constexpr sqlite3_uint64 run = sqlite3_uint64(64) << 20;
    for (const sqlite3_uint64 grown : {run - 16, run - 8, run, run + 8}) {
        SCOPED_TRACE(grown);
        auto *buffer = static_cast<unsigned char *>(sqlite3_malloc64(1 << 20));
        ASSERT_NE(buffer, nullptr);
        buffer[0] = 0xA5;
        buffer[(1 << 20) - 1] = 0x5A;
        auto *bigger = static_cast<unsigned char *>(sqlite3_realloc64(buffer, grown));
        ASSERT_NE(bigger, nullptr);
        EXPECT_EQ(bigger[0], 0xA5);
        EXPECT_EQ(bigger[(1 << 20) - 1], 0x5A);
        EXPECT_GE(sqlite3_msize(bigger), grown);
        ASSERT_TRUE(isMapped(bigger + grown - 1)) << "the buffer's last byte lies outside its run";
        bigger[grown - 1] = 0xC3;
        EXPECT_EQ(bigger[grown - 1], 0xC3);
        sqlite3_free(bigger);
    }
}

// Runs given back are kept for the next query only up to kSpareBytes; the rest go back to the
// system. Reserved runs cost no memory until written, so the test takes ten of 64 MB.
TEST(EngineMemoryTest, KeptRunsStayWithinTheirCap)
{
    std::vector<db::HugePageRuns::Run> runs;
    for (int i = 0; i < 10; ++i)
        runs.push_back(db::HugePageRuns::take(size_t(64) << 20));
    for (const db::HugePageRuns::Run &run : runs) {
        db::HugePageRuns::give(run);
        EXPECT_LE(db::HugePageRuns::keptBytes(), db::HugePageRuns::kSpareBytes);
    }
    EXPECT_GE(db::HugePageRuns::keptBytes(), db::HugePageRuns::kSpareBytes - (size_t(64) << 20))
        << "runs given back are kept up to the cap";
    // Taken again, a kept run comes back whole.
    const db::HugePageRuns::Run again = db::HugePageRuns::take(size_t(64) << 20);
    EXPECT_GE(again.size, size_t(64) << 20);
    db::HugePageRuns::give(again);
    EXPECT_LE(db::HugePageRuns::keptBytes(), db::HugePageRuns::kSpareBytes);
}
