// CAssortDialogs: the plan dialogs the frame and the plan selection form run but that come
// with the plan set-up dialogs (copy, financial planning records, assortment information).
// The library's start-up registers them (SetupDialogs); until it has, the commands say the
// dialog is not there and change nothing.
#pragma once

#include "afx.h"

class CAssortmentDoc;
class CClusterSplitterFrame;
class CLorvantiDb;
class CWnd;

class CAssortDialogs {
public:
    virtual ~CAssortDialogs() = default;

    // The copy dialog (459): IDOK when a new version or plan was made (and recorded under
    // LAST_ASSORTMENT or LAST_CLUSTER as "<id>-<version>"), 0 when cancelled.
    virtual INT_PTR RunCopy(CLorvantiDb* pDb, CAssortmentDoc* pDoc) = 0;
    // The financial planning records dialog (476): IDCANCEL when cancelled; bRecords TRUE when
    // records are there to go on with.
    virtual INT_PTR RunRecords(CAssortmentDoc* pDoc, CClusterSplitterFrame* pFrame, BOOL& bRecords) = 0;
    // The assortment information dialog (700), modal.
    virtual void RunInformation(CWnd* pParent, CAssortmentDoc* pDoc) = 0;

    // The registered dialogs (one for the process, not owned); null until registered. The
    // library's start-up registers its own as the default; Register puts others in their
    // place (null: the default again).
    static void Register(CAssortDialogs* pDialogs) { s_pDialogs = pDialogs; }
    static void RegisterDefault(CAssortDialogs* pDialogs) { s_pDefault = pDialogs; }
    static CAssortDialogs* Get() { return s_pDialogs ? s_pDialogs : s_pDefault; }

private:
    static inline CAssortDialogs* s_pDialogs = nullptr;
    static inline CAssortDialogs* s_pDefault = nullptr;
};
