#pragma once

namespace db {

// Gives the embedded engine memory methods of its own: small allocations from the C library as
// before, large ones (a month's sort buffer grows to tens of megabytes by doubling) from
// HugePageRuns. Takes effect only when called before the engine's first use in the process;
// any later call leaves the engine as it is.
void installSqliteMemory();

} // namespace db
