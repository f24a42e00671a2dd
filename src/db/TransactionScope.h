#pragma once

#include "db/Connection.h"

#include <functional>

namespace db {

// A write transaction that nests. The outermost scope begins the transaction (on the embedded
// engine taking the write lock at once) and its commit() commits it and then runs the work
// queued with afterCommit(). An inner scope joins the transaction already open and marks a
// savepoint: leaving it without commit() undoes only its own statements and drops only its own
// queued work, and its commit() leaves the outcome to the outer scope. Leaving the outermost
// scope without commit() rolls everything back and drops the queue.
class TransactionScope
{
public:
    // Raises DbError.
    explicit TransactionScope(Connection &connection);
    ~TransactionScope();

    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // Raises DbError; a failed commit is rolled back when the scope ends.
    void commit();
    // Queues work that must only run once this scope's statements are committed.
    void afterCommit(std::function<void()> action) { m_connection.runAfterCommit(std::move(action)); }
    // Queues work that must run once the outermost transaction ends, committed or rolled back.
    void afterTransaction(std::function<void()> action) { m_connection.runAfterTransaction(std::move(action)); }

    bool isOutermost() const { return m_owner; }
    Connection &connection() const { return m_connection; }

private:
    QString savepointStatement(const char *sqliteVerb, const char *sqlServerVerb) const;

    Connection &m_connection;
    bool m_owner = false;
    bool m_open = false;
    QString m_savepoint;
    int m_queuedBefore = 0;
};

} // namespace db
