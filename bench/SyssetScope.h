#pragma once

#include "core/TSysset.h"

// Makes a venue's shared module the program's `Sysset` for the length of a scope. Every venue of
// the benchmark makes a module of its own and a module makes itself `Sysset` when made, so
// without this a window would query the database of the venue made last.
class SyssetScope
{
public:
    explicit SyssetScope(TSysset &sysset) : m_previous(Sysset) { Sysset = &sysset; }
    ~SyssetScope() { Sysset = m_previous; }
    SyssetScope(const SyssetScope &) = delete;
    SyssetScope &operator=(const SyssetScope &) = delete;

private:
    TSysset *m_previous;
};
