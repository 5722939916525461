/*
 * Gives callers one shared object through which three modal set-up dialogs are run, each built on
 * the stack for a single call.
 */
#include "workflow/SetupDialogs.h"

#include "workflow/AssInfo.h"
#include "workflow/AssortDialogs.h"
#include "workflow/AssortmentTrigger.h"
#include "workflow/AsstSaveAs.h"

namespace {

class CSetupDialogs : public CAssortDialogs {
public:
    INT_PTR RunCopy(CLorvantiDb* pDb, CAssortmentDoc* pDoc) override
    {
        CAsstSaveAs dialog(pDb, pDoc, nullptr);
        return dialog.DoModal();
    }
    INT_PTR RunRecords(CAssortmentDoc* pDoc, CClusterSplitterFrame* pFrame, BOOL& bRecords) override
    {
        CAssortmentTrigger dialog(pDoc, pFrame);
        const INT_PTR result = dialog.DoModal();
        // Read after the modal loop has ended, whichever button closed the dialog, so bRecords is
        // set on a cancel as well.
        bRecords = dialog.m_bProceed;
        return result;
    }
    void RunInformation(CWnd* pParent, CAssortmentDoc* pDoc) override
    {
        CAssInfo dialog(pParent, pDoc);
        dialog.DoModal();
    }
};

}  // namespace

CAssortDialogs& SetupDialogs()
{
    static CSetupDialogs dialogs;
    return dialogs;
}
