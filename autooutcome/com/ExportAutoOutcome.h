// CExportAutoOutcome: the creatable object of the results COM server. Outside programs
// connect it to a database and approve results rows and their planograms through it.
#pragma once

#include "afxdisp.h"

#include <memory>

class CAutoOutcome;

// {33F34691-7A22-11D5-806E-000102417250}
extern const IID IID_IExportAutoOutcome;

class CExportAutoOutcome : public CCmdTarget {
    DECLARE_DYNCREATE(CExportAutoOutcome)
public:
    // A silent store of plan type 0 without a connection: errors go to standard output.
    CExportAutoOutcome();
    ~CExportAutoOutcome() override;

protected:
    // The last reference went: the store goes, closing the connection it opened.
    void OnFinalRelease() override;

    // Dispatch id 1: a new connection from an ODBC connect string and the open options.
    void SetConnectionInfo(LPCTSTR szConnectString, long dwOptions);
    // Dispatch ids 2 and 3: bStatus (VT_BOOL) is 1 for success and 0 for failure.
    VARIANT ApprovePOG(long nStore, long nMerch, long nMerchLevel, BOOL bApproved, long nUserId);
    VARIANT SetApproval(long nStore, long nMerch, long nMerchLevel, BOOL bApproved, long nUserId);

    std::unique_ptr<CAutoOutcome> m_pAutoOutcome;

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_OLECREATE(CExportAutoOutcome)
};
