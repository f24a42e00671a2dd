#pragma once

namespace db {

// Makes the embedded engine's file locks immune to descriptors it does not own.
//
// The engine locks its database, write-ahead log and shared-memory index with POSIX record locks,
// which belong to the process: closing ANY descriptor of the file in the process drops them all.
// A file dialog showing the database's folder opens and closes the files to tell their type, and
// from then on another process (tools/venue-sql, a second console) took the console for gone: on
// closing it checkpointed and deleted the write-ahead log the console was still writing to, and
// every later save lived only in an unlinked file, lost when the console ended.
//
// Installed, the engine's lock calls go to open-file-description locks held on one descriptor per
// file that this module keeps while the process holds any lock on the file. Such locks are
// dropped only with that descriptor, never by another one being closed; within the process they
// behave as the engine expects of POSIX locks (one owner, no conflict with itself), and between
// processes they conflict with POSIX and description locks alike, so several consoles, venue-sql
// and other SQLite programs still share one file. Every connection of a process must open the
// file with the same access (read-write), as the console's do.
//
// Takes effect for connections opened afterwards; call it before the first one opens. Answers
// false when the engine's unix file layer cannot take it (the engine then locks as before).
bool installSqliteFileLocks();

} // namespace db
