// The id table: distinct 32-bit numbers for live nodes and cache elements, used as display-list,
// glyph and selection names in place of addresses. A number leads back to its owner while
// the owner lives. The fixed names of the shared primitive lists (1000 to 3127) and 0 are
// never given out.
#pragma once

#include "Base.h"

class CVIdTable {
public:
    // The first of `count` consecutive numbers owned by `owner` (a run of 127 for a glyph
    // element); the owner's run when it already has one of that length. 0 when count < 1.
    static unsigned int Acquire(const CVBase* owner, unsigned int count = 1);
    // Gives back the owner's run, if it has one.
    static void Release(const CVBase* owner);
    // The owner of a number inside a live run, or null.
    static CVBase* Lookup(unsigned int id);
    // The owner's first number, or 0.
    static unsigned int Find(const CVBase* owner);

    static constexpr unsigned int kFirstFixed = 1000;
    static constexpr unsigned int kLastFixed = 3127;
};
