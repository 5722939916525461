/*
 * Exposes a CAutoOutcome store to automation clients. A call arrives through IDispatch, the
 * dispatch map turns its id into a member function, and that function switches to the library's
 * module state and forwards to the store. Both interface ids lead to the same dispatch interface.
 * The object holds an application lock from construction to destruction, which keeps the library
 * loaded.
 */
#include "ExportAutoOutcome.h"

#include "AutoOutcome.h"

#include "window/ModuleState.h"

IMPLEMENT_DYNCREATE(CExportAutoOutcome, CCmdTarget)

// {33F34694-7A22-11D5-806E-000102417250}
IMPLEMENT_OLECREATE(CExportAutoOutcome, "AutoOutcomeCOM.ExportAutoOutcome.1", 0x33F34694, 0x7A22, 0x11D5, 0x80, 0x6E,
                    0x00, 0x01, 0x02, 0x41, 0x72, 0x50)

const IID IID_IExportAutoOutcome = {0x33F34691, 0x7A22, 0x11D5, {0x80, 0x6E, 0x00, 0x01, 0x02, 0x41, 0x72, 0x50}};

// Clients may bind to the ids, so a number must keep its method. The VTS lists have to match the
// C++ parameters in order and type, because arguments are pushed from them.
BEGIN_DISPATCH_MAP(CExportAutoOutcome, CCmdTarget)
    DISP_FUNCTION_ID(CExportAutoOutcome, "SetConnectionInfo", 1, SetConnectionInfo, VT_EMPTY, VTS_BSTR VTS_I4)
    DISP_FUNCTION_ID(CExportAutoOutcome, "ApprovePOG", 2, ApprovePOG, VT_VARIANT,
                     VTS_I4 VTS_I4 VTS_I4 VTS_BOOL VTS_I4)
    DISP_FUNCTION_ID(CExportAutoOutcome, "SetApproval", 3, SetApproval, VT_VARIANT,
                     VTS_I4 VTS_I4 VTS_I4 VTS_BOOL VTS_I4)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CExportAutoOutcome, CCmdTarget)
    INTERFACE_PART(CExportAutoOutcome, IID_IExportAutoOutcome, Dispatch)
    INTERFACE_PART(CExportAutoOutcome, IID_IDispatch, Dispatch)
END_INTERFACE_MAP()

namespace {

// The status the interface promises: 1, not the automation true value -1.
VARIANT Status(bool succeeded)
{
    VARIANT status;
    VariantInit(&status);
    status.vt = VT_BOOL;
    status.boolVal = succeeded ? 1 : 0;
    return status;
}

}  // namespace

CExportAutoOutcome::CExportAutoOutcome()
    : m_pAutoOutcome(std::make_unique<CAutoOutcome>(PLAN_TYPE_PLANOGRAM, true))
{
    // Without this call the object hands out no IDispatch and the dispatch map cannot be reached.
    EnableAutomation();
    AfxOleLockApp();
}

CExportAutoOutcome::~CExportAutoOutcome() { AfxOleUnlockApp(); }

void CExportAutoOutcome::OnFinalRelease()
{
    // The store has to go first: the base class deletes this object, so no member may be touched
    // after that call.
    m_pAutoOutcome.reset();
    CCmdTarget::OnFinalRelease();
}

void CExportAutoOutcome::SetConnectionInfo(LPCTSTR szConnectString, long dwOptions)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    m_pAutoOutcome->SetConnectionInfo(szConnectString, static_cast<unsigned long>(dwOptions));
}

VARIANT CExportAutoOutcome::ApprovePOG(long nStore, long nMerch, long nMerchLevel, BOOL bApproved, long nUserId)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Any non-zero flag counts as approval.
    return Status(m_pAutoOutcome->ApprovePOG(nStore, nMerch, nMerchLevel, bApproved != 0, nUserId));
}

VARIANT CExportAutoOutcome::SetApproval(long nStore, long nMerch, long nMerchLevel, BOOL bApproved, long nUserId)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The last two arguments mean that the planograms are not skipped and that the row may belong
    // to any period.
    return Status(m_pAutoOutcome->SetApproval(nStore, nMerch, nMerchLevel, bApproved != 0, nUserId, false, 0));
}
