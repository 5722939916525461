// Small helpers of the database tests.
#pragma once

#include "afxdb.h"

#include <string>

inline std::string Text(const CString& s)
{
    return std::string(static_cast<LPCTSTR>(s));
}

// Runs what and returns the database exception it raised (null when none); the caller
// deletes it.
template <typename F>
CDBException* Raised(F what)
{
    try {
        what();
    } catch (CDBException* e) {
        return e;
    }
    return nullptr;
}
