#include "dbviews/AssortmentGridViews.h"

#include "DrillPlane.h"
#include "MDILayoutWnd.h"

namespace {
const char* const kSubAssortmentBars = "SubAssortmentToolbars";
const char* const kBptAssortmentBars = "BptAssortmentToolbars";
}  // namespace

IMPLEMENT_DYNAMIC(CAssortmentGridBase, CTsyViewGrid)

void CAssortmentGridBase::ReadFrame(LPCTSTR barStateKey)
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (!pFrame)
        return;
    const auto* pPlanes = pFrame->m_pDrillPlanes;
    m_nLevel = pPlanes && pPlanes->GetSize() > 0 ? pPlanes->GetAt(0)->m_Level : pFrame->m_nLevel;
    m_pSavedFilter = pFrame->m_pSavedFilter;
    pFrame->LoadBarState(barStateKey);
}

void CAssortmentGridBase::SaveBars(LPCTSTR barStateKey)
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(barStateKey);
}

IMPLEMENT_DYNCREATE(CSubAssortmentGridView, CAssortmentGridBase)

BEGIN_MESSAGE_MAP(CSubAssortmentGridView, CAssortmentGridBase)
END_MESSAGE_MAP()

CSubAssortmentGridView::CSubAssortmentGridView() = default;

CSubAssortmentGridView::~CSubAssortmentGridView() = default;

void CSubAssortmentGridView::OnInitialUpdate()
{
    CTsyViewGrid::OnInitialUpdate();
    ReadFrame(kSubAssortmentBars);
}

void CSubAssortmentGridView::OnClose() { SaveBars(kSubAssortmentBars); }

IMPLEMENT_DYNCREATE(CBptAssortmentGridView, CAssortmentGridBase)

BEGIN_MESSAGE_MAP(CBptAssortmentGridView, CAssortmentGridBase)
END_MESSAGE_MAP()

CBptAssortmentGridView::CBptAssortmentGridView() = default;

CBptAssortmentGridView::~CBptAssortmentGridView() = default;

void CBptAssortmentGridView::OnInitialUpdate()
{
    CTsyViewGrid::OnInitialUpdate();
    ReadFrame(kBptAssortmentBars);
}

void CBptAssortmentGridView::OnClose() { SaveBars(kBptAssortmentBars); }
