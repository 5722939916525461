/*
 * Restricts the database editor to model products. The restriction is a filter term that SetFilter
 * adds to whatever expression it receives, so opening and filtering both pass through it. OnFilter
 * lets the user edit a copy of the level's filter and selects again after OK; PresetNewRecord
 * marks new records so that they meet the same term.
 */
#include "dbviews/SLGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "dbviews/FilterDlg.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "Request.h"

#include "SavedFilter.h"

#include "ViewBars.h"

#include "afxext.h"
#include "afxwin.h"

#include <memory>

namespace {

// Compared as text with the stored expressions, so HasModelTerm recognises the term only in
// exactly this spelling.
const char* const kModelTerm = "='M'";
const DWORD kModelFilterFields = 0x800005;

// Whether the expression states the model-product term already.
bool HasModelTerm(const CFilterExp& filter, WORD field)
{
    POSITION pos = nullptr;
    WORD id = 0;
    HL_TYPE level = HL_NONE;
    CString value, operatorName;
    for (BOOL more = filter.GetFirstFieldExp(pos, id, level, value, operatorName); more;
         more = filter.GetNextFieldExp(pos, id, level, value, operatorName))
        if (id == field && level == HL_PRODUCT && value == kModelTerm)
            return true;
    return false;
}

}  // namespace

IMPLEMENT_DYNCREATE(CSLGridView, CDbGridView)

BEGIN_MESSAGE_MAP(CSLGridView, CDbGridView)
END_MESSAGE_MAP()

CSLGridView::CSLGridView() = default;

CSLGridView::~CSLGridView() = default;

// The model products' lookup drop-down is the kit's unsorted list under its own child id.
UINT CSLGridView::LookupComboWindowId() const { return 12001; }

WORD CSLGridView::ModelField() { return CFieldIdConv::AppField2MapField(903, HL_PRODUCT, 1); }

void CSLGridView::InitLevelFilter()
{
    m_nCfgType = 7;
    GetFilterForLevel(m_nLevel);
}

void CSLGridView::OnInitialUpdate()
{
    // Raised just around the base class's opening, and again around Reselect in OnFilter, so later
    // sorting is not limited by it.
    m_bFirstSortOnly = TRUE;
    CDbGridView::OnInitialUpdate();
    m_bFirstSortOnly = FALSE;
    // Comes after the base class's call so that the caption set here is the one that remains.
    SetModelProductsTitle();
    if (m_pLevelCombo && ::IsWindow(m_pLevelCombo->m_hWnd)) {
        m_pLevelCombo->ResetContent();
        m_pLevelCombo->EnableWindow(FALSE);
    }
}

void CSLGridView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CDbGridView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    SetModelProductsTitle();
}

void CSLGridView::SetFilter(CFilterExp& filter)
{
    CDatabaseDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    pDoc->SetFilter(filter);
    const WORD field = ModelField();
    // The term is added to the caller's own expression. The check keeps it from piling up when the
    // same filter passes through here again; a field id of 0 leaves the expression as it is.
    if (field && !HasModelTerm(filter, field))
        filter.AddFieldExpression(field, HL_PRODUCT, kModelTerm, "");
    pDoc->SetFilter(filter);
}

void CSLGridView::OnFilter()
{
    GetFilterForLevel(m_nLevel);
    // The dialog works on a copy, so Cancel cannot alter the filter in use. The copy is handed
    // over by release, and whatever dlg.m_pSavedFilter holds after the dialog is deleted or taken
    // over here.
    auto pCopy = std::make_unique<CSavedFilter>(*m_pSavedFilter);
    pCopy->SetCfgMgrType(GetCfgMgrType());
    CFilterDlg dlg(pCopy.release(), nullptr, nullptr, m_nLevel, this);
    dlg.m_bUseEntityMask = 1;
    dlg.m_dwEntityMask = kModelFilterFields;
    if (dlg.DoModal() != IDOK) {
        // The editor stays open with its rows.
        delete dlg.m_pSavedFilter;
        SetPlaneTypeMsg();
        return;
    }
    std::unique_ptr<CSavedFilter> pChosen(dlg.m_pSavedFilter);
    pChosen->GetFilter().SetLatestPOGVersion(dlg.m_bLatestPOG);
    // Replacing the map entry frees the level's previous filter, so m_pSavedFilter must be pointed
    // at the new one before it is used again.
    m_mapLevelFilters[m_nLevel] = std::move(pChosen);
    m_pSavedFilter = m_mapLevelFilters[m_nLevel].get();
    if (GetDocument()) {
        CWaitCursor wait;
        m_bFirstSortOnly = TRUE;
        Reselect();
        m_bFirstSortOnly = FALSE;
    }
    LoadData();
    Redraw();
    SetPlaneTypeMsg();
}

void CSLGridView::PresetNewRecord(CRequest& request)
{
    const WORD field = ModelField();
    // The request's first item stands for the new record; without an item or a mapped field there
    // is nothing to mark.
    if (!field || request.GetCount() == 0)
        return;
    CDV mark(DV_TEXT);
    mark.SetString("M");
    request.SetNewValue(0, field, &mark);
}

void CSLGridView::SetModelProductsTitle()
{
    // The document's title is emptied before the frame's text is set, so the fixed caption is
    // written last.
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle("");
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText("Model Products Editor");
}
