#include "db/SqliteFileLocks.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

namespace db {

namespace {

// The byte ranges one process holds locked on a file, as [start, end) pairs keyed by start.
class LockedRanges
{
public:
    void add(off_t start, off_t end)
    {
        remove(start, end);
        m_ranges.emplace(start, end);
    }
    void remove(off_t start, off_t end)
    {
        auto it = m_ranges.lower_bound(start);
        if (it != m_ranges.begin() && std::prev(it)->second > start)
            --it;
        std::vector<std::pair<off_t, off_t>> keep;
        while (it != m_ranges.end() && it->first < end) {
            if (it->first < start)
                keep.emplace_back(it->first, start);
            if (it->second > end)
                keep.emplace_back(end, it->second);
            it = m_ranges.erase(it);
        }
        m_ranges.insert(keep.begin(), keep.end());
    }
    bool empty() const { return m_ranges.empty(); }

private:
    std::map<off_t, off_t> m_ranges;
};

// A file the process holds locks on: the descriptor its locks are held through.
struct LockedFile
{
    dev_t device = 0;
    ino_t inode = 0;
    int descriptor = -1; // a duplicate of the first descriptor the engine locked it through
    LockedRanges ranges;
};

std::mutex lockedFilesMutex;
std::vector<LockedFile> lockedFiles;

std::vector<LockedFile>::iterator findLockedFile(const struct stat &file)
{
    for (auto it = lockedFiles.begin(); it != lockedFiles.end(); ++it) {
        if (it->device == file.st_dev && it->inode == file.st_ino)
            return it;
    }
    return lockedFiles.end();
}

int descriptionLockCommand(int command)
{
    switch (command) {
    case F_SETLK:
        return F_OFD_SETLK;
    case F_SETLKW:
        return F_OFD_SETLKW;
    default:
        return F_OFD_GETLK;
    }
}

// The range a lock request covers; a length of 0 runs to the end of any file.
std::pair<off_t, off_t> rangeOf(const struct flock &lock)
{
    const off_t end = lock.l_len == 0 ? std::numeric_limits<off_t>::max() : lock.l_start + lock.l_len;
    return {lock.l_start, end};
}

// The engine's record-lock calls (F_SETLK, F_SETLKW, F_GETLK with SEEK_SET ranges) as description
// locks on the file's kept descriptor; every other call as the C library makes it.
int engineFcntl(int descriptor, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    if (command != F_SETLK && command != F_SETLKW && command != F_GETLK)
        return ::fcntl(descriptor, command, argument);

    auto *lock = static_cast<struct flock *>(argument);
    struct stat file {};
    if (::fstat(descriptor, &file) != 0)
        return -1;
    lock->l_pid = 0; // description locks name no process
    const std::lock_guard guard(lockedFilesMutex);
    auto held = findLockedFile(file);
    if (held == lockedFiles.end()) {
        // Nothing held on the file: a test or an unlock needs no kept descriptor.
        if (command == F_GETLK)
            return ::fcntl(descriptor, F_OFD_GETLK, lock);
        if (lock->l_type == F_UNLCK)
            return 0;
        LockedFile added;
        added.device = file.st_dev;
        added.inode = file.st_ino;
        added.descriptor = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (added.descriptor < 0)
            return -1;
        held = lockedFiles.insert(lockedFiles.end(), std::move(added));
    }
    const int result = ::fcntl(held->descriptor, descriptionLockCommand(command), lock);
    if (result != 0 || command == F_GETLK)
        return result;
    const auto [start, end] = rangeOf(*lock);
    if (lock->l_type == F_UNLCK)
        held->ranges.remove(start, end);
    else
        held->ranges.add(start, end);
    if (held->ranges.empty()) {
        // The last lock is gone: the kept descriptor goes too, so that a deleted log's space is freed.
        ::close(held->descriptor);
        lockedFiles.erase(held);
    }
    return 0;
}

} // namespace

bool installSqliteFileLocks()
{
    static const bool installed = [] {
        sqlite3_vfs *unixFiles = sqlite3_vfs_find("unix");
        if (!unixFiles || unixFiles->iVersion < 3 || !unixFiles->xSetSystemCall)
            return false;
        // The unix file layers share one table of system calls: this covers them all.
        return unixFiles->xSetSystemCall(unixFiles, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&engineFcntl)) == SQLITE_OK;
    }();
    return installed;
}

} // namespace db
