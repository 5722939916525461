// The manager's guarded reads of whole sets, for its sources only.
#pragma once

#include "CfgMgr.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <mutex>

template <class READ>
auto CCfgMgr::GuardedRead(READ read) -> decltype(read())
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        return read();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}
