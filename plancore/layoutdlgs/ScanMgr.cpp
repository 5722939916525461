#include "layoutdlgs/ScanMgr.h"

#include "CubeCell.h"
#include "Request.h"

#include "afxwin.h"

namespace {

constexpr WORD kScanProductWidth = 17;

}  // namespace

CScanMgr::CScanMgr(CWnd* pLayout) : m_pLayout(pLayout) {}

CScanMgr::~CScanMgr() = default;

void CScanMgr::BeginScanMode(CRequest* pRequest)
{
    m_pRequest = pRequest;
    m_bScanning = TRUE;
}

void CScanMgr::TerminateScanMode(int bClear)
{
    if (bClear && m_pRequest) {
        const CCubeCell* pRoot = m_pRequest->GetRootContainer();
        m_pRequest->ClearItems();
        m_pRequest->SetRootContainer(pRoot);
    }
    m_bScanning = FALSE;
    if (m_pLayout && m_pLayout->GetSafeHwnd())
        m_pLayout->Invalidate(TRUE);
}

void CScanMgr::OnUpdateRequest(const CRequest* pRequest, int item)
{
    if (!pRequest || item < 0 || item >= pRequest->GetCount())
        return;
    // A change item's new cell is the request's own copy: the product is its old cell; an
    // added product is the item's new cell.
    const CCubeCell* pCell = pRequest->GetOldCell(item);
    if (!pCell)
        pCell = pRequest->GetNewCell(item);
    if (pCell && pCell->GetHierarchyLevel() == HL_PRODUCT)
        m_pLastProduct = pCell;
}

void CScanMgr::OnNewScanCode(const CString& code, int codeType)
{
    m_strLastCode = code;
    m_nLastCodeType = codeType;
    ++m_nScans;
}

void CScanMgr::UpdateInsertionPointAndRequest()
{
    if (m_pLastProduct)
        m_fInsertX += m_pLastProduct->GetFloatValue(kScanProductWidth);
    if (!m_pRequest)
        return;
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    m_pRequest->ClearItems();
    m_pRequest->SetRootContainer(pRoot);
}
