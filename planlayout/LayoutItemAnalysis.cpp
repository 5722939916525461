// The item analysis commands of the layout (Layout Analysis Setup of a store or of the root
// section, Store Approval of the root), which ask the outside item analysis server for a
// request and open its grid, and Make Available, which marks the root planogram available
// and numbers its items.
#include "Layout.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "Preference.h"

#include "PlanningLink.h"

#include "SkuReviewGridView.h"
#include "SkuReviewServer.h"

#include "ComRuntime.h"
#include "OleVariant.h"
#include "TableMessageBox.h"

#include "afxwin.h"

#include <cstdarg>
#include <cstdlib>

namespace {

constexpr DWORD kFunctionFailed = 0x8EF20007;  // "The selected function failed to complete."
constexpr WORD kMadeAvailableField = 22790;    // set once the planogram was made available

WORD AnalysisSectionField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

// The item analysis server asked for its interface, run; null (and the code) when any step
// fails.
ISkuReview* CreateSkuReview(HRESULT& hr)
{
    IUnknown* pUnknown = nullptr;
    hr = CoCreateInstance(CLSID_SkuReview, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&pUnknown));
    if (FAILED(hr))
        return nullptr;
    ISkuReview* pServer = nullptr;
    hr = OleRun(pUnknown);
    if (SUCCEEDED(hr))
        hr = pUnknown->QueryInterface(IID_ISkuReview, reinterpret_cast<void**>(&pServer));
    pUnknown->Release();
    return SUCCEEDED(hr) ? pServer : nullptr;
}

// A failing call of the server: its text, and the command ends.
bool AnalysisCallFailed(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return false;
    AfxMessageBox(_com_error(hr).ErrorMessage(), MB_OK | MB_ICONERROR);
    return true;
}

void AnalysisTableMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
}

}  // namespace

// --- Layout Analysis Setup --------------------------------------------------------------------

void CLayout::OnUpdateSkuReview(CCmdUI* pCmdUI)
{
    const CCubeCell* pCell = SingleSelectedCell();
    const HL_TYPE level = pCell ? pCell->GetHierarchyLevel() : HL_NONE;
    const CCubeCell* pRootObjectCell = m_pRootCell;
    pCmdUI->Enable(pCell && (level == HL_STORE || (level == HL_SECTION && pCell == pRootObjectCell)));
}

void CLayout::OnSkuReview()
{
    HRESULT hr = S_OK;
    ISkuReview* pServer = CreateSkuReview(hr);
    if (!pServer) {
        CString text;
        text.Format("Failed to Create SkuReview component %x", static_cast<unsigned>(hr));
        AfxMessageBox(text);
        AnalysisTableMessage(kFunctionFailed);
        return;
    }
    long requestId = 0;
    const CCubeCell* pCell = SingleSelectedCell();
    const HL_TYPE level = pCell ? pCell->GetHierarchyLevel() : HL_NONE;
    bool failed = false;
    if (level == HL_STORE) {
        failed = AnalysisCallFailed(pServer->CreateStoreRequest(0.0, HL_SECTION, pCell->GetLongValue(1), &requestId));
        CSkuReviewGridView::SetApprovalAllowed(true);
    } else if (level == HL_SECTION) {
        failed = AnalysisCallFailed(pServer->CreateSectionRequest(pCell->GetLongValue(1), &requestId));
        CSkuReviewGridView::SetApprovalAllowed(false);
    }
    pServer->Release();
    CPlanningLink* pLink = CPlanningLink::Get();
    if (failed || requestId == 0 || !pLink)
        return;
    CString text;
    text.Format("%ld", requestId);
    CSkuReviewGridView::SetRequestID(text);
    pLink->OpenDbView(nullptr, 7, m_nRootLevel, 0);
}

// --- Store Approval ---------------------------------------------------------------------------

void CLayout::OnUpdateSkuReviewApproval(CCmdUI* pCmdUI)
{
    const bool offered = std::atol(CPreference::GetSetting("POGITEM_APPROVAL", "0")) != 0;
    pCmdUI->Enable(offered && m_nRootLevel >= HL_STORE && m_nRootLevel <= HL_LOCATION6);
}

void CLayout::OnSkuReviewApproval()
{
    if (!m_pRootCell)
        return;
    const long id = m_pRootCell->GetLongValue(1);
    HRESULT hr = S_OK;
    ISkuReview* pServer = CreateSkuReview(hr);
    if (!pServer)
        return;
    long result = 0;
    AnalysisCallFailed(pServer->ApproveStore(id, &result));
    pServer->Release();
}

// --- Make Available ---------------------------------------------------------------------------

void CLayout::OnUpdateMakePogAvailable(CCmdUI* pCmdUI)
{
    long status = 0;
    const bool available = m_pRootCell && ReadCellNumber(*m_pRootCell, AnalysisSectionField(81), status) && status == 3;
    pCmdUI->SetCheck(available ? 1 : 0);
    pCmdUI->Enable(!available && m_pRootCell && m_nRootLevel == HL_SECTION && !IsReadOnly());
}

void CLayout::OnMakePogAvailable()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    long status = 0;
    // The menu's rules again: nothing for a read-only view or a planogram already available.
    if (!pDoc || !m_pRootCell || m_nRootLevel != HL_SECTION || IsReadOnly() ||
        (ReadCellNumber(*m_pRootCell, AnalysisSectionField(81), status) && status == 3))
        return;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(m_pRootCell);
    CDV available(DV_LONG);
    available.SetNum(3L);
    CDV made(DV_LONG);
    made.SetNum(1L);
    request.SetNewValue(item, AnalysisSectionField(81), &available);
    request.SetNewValue(item, kMadeAvailableField, &made);
    // A refused request indexes nothing.
    if (!ApplyEdit(request, 55204, "MakePogAvailable"))
        return;
    OnToolsIndexItems();
}
