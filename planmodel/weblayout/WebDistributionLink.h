// CWebDistributionLink: what the web layout writer asks of the distribution run that drives
// it. The run (publish) registers its link at start-up; the writer reports its errors into the
// store's report, reads the run's status type and whether the store folder holds an earlier
// run's pages, takes its message texts from the run's string table, and reads the run's batch
// entries.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CObject;

class CWebDistributionLink {
public:
    virtual ~CWebDistributionLink() = default;

    // Appends the text to the current store's error list.
    virtual void ReportError(const CString& text) = 0;
    // The run's planogram status type (8, 9 or 10).
    virtual int GetDistributionType() = 0;
    // The store folder already held the store list of an earlier run.
    virtual bool IsSameFolder() = 0;
    // The format text of a message of the run's string table.
    virtual CString MessageText(UINT id) = 0;
    // What the writer reads of an entry of the run's batch list.
    struct BatchEntry {
        int level = 0;
        long id = 0;
        int moduleType = -1;
        CString userId;
        CString name;
    };
    virtual bool ReadBatchEntry(const CObject* pEntry, BatchEntry& entry) = 0;

    // The registered link; null before the run's library started.
    static CWebDistributionLink* Get();
    static void Register(CWebDistributionLink* pLink);
};
