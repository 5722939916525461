/*
 * Collects a space ratio and a position for each chosen merch member and lets the user find a
 * segment template to match. OnSetActive fills the grid when the sheet's combinations have
 * changed, OnFindTemplate checks the entries and opens the chooser, and OnWizardNext stores the
 * template id in the first section and the positions in the combinations. Rows and combinations
 * are matched by order alone, so row n stands for the nth entry of m_lstSelMerchLoc. m_lSegMastId
 * carries the choice between these steps; only a value above 0 is used to look up template
 * details.
 */
#include "SelectSegTmplPage.h"

#include "ModelingModule.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "AssignSegmentTemplateDlg.h"
#include "TessGridWnd.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdb.h"
#include "window/MessageBox.h"
#include "window/WaitCursor.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kSegTmplGrid = 599;
constexpr int kFindTemplate = 598;
constexpr UINT kRatioSumMessage = 51882;
constexpr UINT kPositionMessage = 51883;
constexpr UINT kDuplicatePositionMessage = 51884;
// These numbers must agree with the order of captions and widths in InitSegTemplGrid; column 0 is
// the row header.
constexpr ROWCOL kSegNameColumn = 1;
constexpr ROWCOL kSegLevelColumn = 2;
constexpr ROWCOL kSegRatioColumn = 3;
constexpr ROWCOL kSegPositionColumn = 4;

// Serves both the ratio and the position. Three digit places suffice for a ratio of 100, and the
// blank prompt keeps filler characters out of empty places.
CGXStyle ThreeDigitCell()
{
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_MASKEDIT)
        .SetUserAttribute(GX_IDS_UA_INPUTMASK, "###")
        .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, " ");
    return style;
}

void SegTmplInformation(UINT id)
{
    CString text;
    text.LoadString(id);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
}  // namespace

IMPLEMENT_DYNCREATE(CSelectSegTmplPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSelectSegTmplPage, CPropertyPage)
    ON_BN_CLICKED(kFindTemplate, OnFindTemplate)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridCellClicked)
END_MESSAGE_MAP()

CSelectSegTmplPage::CSelectSegTmplPage() : CPropertyPage(IDD) { EnsureModelingLoaded(); }

CSelectSegTmplPage::CSelectSegTmplPage(CDatabase* pDatabase) : CPropertyPage(IDD), m_pDatabase(pDatabase)
{
    EnsureModelingLoaded();
}

CSelectSegTmplPage::~CSelectSegTmplPage() = default;

// Looked up at each call, not stored. The result is null when the page sits in another kind of
// sheet, so callers test it.
CModelingWizardSheet* CSelectSegTmplPage::Sheet() const { return dynamic_cast<CModelingWizardSheet*>(GetSheet()); }

BOOL CSelectSegTmplPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!InitSegTemplGrid())
        return FALSE;
    CWaitCursor wait;
    CModelingWizardSheet* pSheet = Sheet();
    // Takes over the template and planogram stored with the first section. This runs before the
    // first OnSetActive, so the first fill can show the template's ratios and the planogram does
    // not look changed.
    if (pSheet && !pSheet->m_vecSections.empty()) {
        m_lSegMastId = pSheet->m_vecSections.front().lSegMastId;
        m_lModelPogId = pSheet->m_vecSections.front().lTargetPogId;
    }
    return TRUE;
}

BOOL CSelectSegTmplPage::InitSegTemplGrid()
{
    // FromHandlePermanent finds only a window that already has a C++ object, so the grid must have
    // been attached to its control by now. Otherwise the page has no grid and the later methods
    // skip it.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kSegTmplGrid)));
    if (!m_pGrid)
        return FALSE;
    // Undo is off during the setup so that the user cannot undo the layout, and comes on again at
    // the end.
    m_pGrid->GetParam()->EnableUndo(FALSE);
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetRowCount(0);
    m_pGrid->SetColCount(4);
    CStringArray captions;
    for (const char* caption : {"Merch Name", "Level", "Space Ratio", "Position within Fixture"})
        captions.Add(caption);
    m_pGrid->SetColCaption(captions);
    const int widths[] = {140, 100, 100, 100};
    for (ROWCOL col = 1; col <= 4; ++col)
        m_pGrid->SetColWidth(col, col, widths[col - 1]);
    m_pGrid->GetParam()->SetNumberedRowHeaders(FALSE);
    // Not a list box: a click on a cell makes it current for its entry.
    m_pGrid->GetParam()->SetSpecialMode(GX_MODELBOX_NONE);
    m_pGrid->LockReadOnly(lock);
    m_pGrid->GetParam()->EnableUndo(TRUE);
    return TRUE;
}

int CSelectSegTmplPage::IsDataChanged() const
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet)
        return 0;
    if (pSheet->m_lstSelMerchLoc.size() != m_lstMerchItems.size())
        return 1;
    // Looks up each of the sheet's combinations by id and level among the items copied at the last
    // fill. Equal sizes are required first, so a removed member also counts as a change. Order
    // plays no part.
    for (const auto& combination : pSheet->m_lstSelMerchLoc) {
        bool found = false;
        for (const CMerchItem& item : m_lstMerchItems)
            found = found || (item.lMerchId == combination->lMerchId && item.lMerchLevel == combination->lMerchLevel);
        if (!found)
            return 1;
    }
    return 0;
}

BOOL CSelectSegTmplPage::PopulateGrid()
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet || !m_pGrid)
        return FALSE;
    CWaitCursor wait;
    // The mode page raises this flag when Next changes the mode. It is consumed here, so one
    // change drops the template data once.
    if (pSheet->GetUserChangedModelingMode()) {
        RemoveSegmentTemplateData();
        pSheet->SetUserChangedModelingMode(0);
    }
    // Unchanged members keep their rows, and with them the ratios and positions already typed.
    if (!IsDataChanged())
        return TRUE;
    // The first fill may keep the template loaded by OnInitDialog. Later fills mean other members,
    // for which the earlier choice no longer holds.
    if (!m_bFirstFill)
        m_lSegMastId = kSegTmplNotChosen;
    m_bFirstFill = FALSE;
    if (pSheet->m_lstSelMerchLoc.empty())
        return FALSE;
    RemoveSegmentTemplateData();
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    if (m_pGrid->GetRowCount() > 0)
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
    long row = 0;
    for (const auto& combination : pSheet->m_lstSelMerchLoc) {
        ++row;
        // This copy is what IsDataChanged compares with on the next visit.
        m_lstMerchItems.push_back({combination->lMerchId, combination->lMerchLevel});
        CString name;
        GetMerch(combination->lMerchLevel, combination->lMerchId, name);
        CString ratio, position;
        // Without a template the positions are simply 1, 2, 3 and the ratios stay blank. With one,
        // a member of sequence 2 whose template element holds 0.25 shows position 2 and ratio 25.
        // A sequence the template lacks shows 0, a failed query a blank.
        if (m_lSegMastId <= 0) {
            position.Format("%ld", row);
        } else {
            long lRatio = 0;
            if (RetrieveSegTemplDetailsForSegment(m_lSegMastId, combination->lMerchSeq, lRatio))
                ratio.Format("%ld", lRatio);
            position.Format("%ld", combination->lMerchSeq);
        }
        CString level;
        level.Format("%ld", combination->lMerchLevel);
        const auto at = static_cast<ROWCOL>(row);
        // The row must exist before its cells can be set, so the grid grows by one each time.
        m_pGrid->SetRowCount(at);
        m_pGrid->SetValueRange(CGXRange(at, kSegNameColumn), name);
        m_pGrid->SetValueRange(CGXRange(at, kSegLevelColumn), level);
        m_pGrid->SetStyleRange(CGXRange(at, kSegRatioColumn), ThreeDigitCell().SetValue(ratio));
        m_pGrid->SetStyleRange(CGXRange(at, kSegPositionColumn), ThreeDigitCell().SetValue(position));
    }
    // Name and level are fixed; only ratio and position remain open for entry once the lock is
    // back.
    m_pGrid->SetStyleRange(CGXRange().SetCols(kSegNameColumn, kSegLevelColumn), CGXStyle().SetReadOnly(TRUE));
    m_pGrid->LockReadOnly(lock);
    return TRUE;
}

BOOL CSelectSegTmplPage::GetMerch(long lLevel, long lMerchId, CString& name)
{
    const CString noLock = ModelingNoLock();
    CString sql;
    // The level is part of the table and column names: level 4 reads lv4cmast through lv4ctree.
    // Format does not check its arguments, so their order must follow the markers exactly. Without
    // a matching row the name stays as it was and the result is still TRUE.
    sql.Format("SELECT lv%ldcmast.lv%ldcmast_userid, lv%ldcmast.name FROM tsydata.lv%ldcmast lv%ldcmast%s, "
               "tsydata.lv%ldctree lv%ldctree%s WHERE lv%ldcmast.lv%ldcmast_id = lv%ldctree.lv%ldcmast_id AND "
               "lv%ldctree.lv%ldctree_id = %ld",
               lLevel, lLevel, lLevel, lLevel, lLevel, static_cast<LPCTSTR>(noLock), lLevel, lLevel,
               static_cast<LPCTSTR>(noLock), lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lMerchId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) { TextAt(rows, 1, name); });
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

BOOL CSelectSegTmplPage::RetrieveSegTemplDetailsForSegment(long lSegMastId, long lSequence, long& lRatio)
{
    const CString noLock = ModelingNoLock();
    CString sql;
    sql.Format("SELECT seg_elem_ratio \t\t\t\t\tFROM tsydata.seg_temp_elem seg_temp_elem%s \t\t\t\t\tWHERE "
               "seg_temp_elem.seg_elem_sequence = %ld AND seg_mast_id = %ld",
               static_cast<LPCTSTR>(noLock), lSequence, lSegMastId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            if (IsNull(rows, 0))
                return;
            CString percent;
            // Rounds instead of cutting off: 0.29 * 100 is slightly below 29 in floating point,
            // and a plain cast would give 28. A null ratio leaves lRatio at the caller's value.
            percent.Format("%.0f", DoubleAt(rows, 0) * 100);
            lRatio = atol(percent);
        });
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

BOOL CSelectSegTmplPage::GetNoOfShelves(long lPogId, long& lShelves)
{
    const CString noLock = ModelingNoLock();
    CString sql;
    sql.Format("SELECT count(lv9loc.lv9loc_id) \t\t\t\t\tFROM tsydata.lv9loc lv9loc%s, tsydata.lv9mast lv9mast%s "
               "\t\t\t\t\tWHERE lv9loc.lv7loc_id = %ld AND lv9loc.lv9mast_id = lv9mast.lv9mast_id \t\t\t\t\tAND "
               "lv9loc.facet1_attach = 1  AND lv9mast.phys_type = 2 ",
               static_cast<LPCTSTR>(noLock), static_cast<LPCTSTR>(noLock), lPogId);
    try {
        // A count always returns one row, so a planogram without matching shelves gives 0 and not
        // an untouched value.
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) { lShelves = LongAt(rows, 0); });
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

BOOL CSelectSegTmplPage::GetSectionWidth(long lPogId, double& dWidth)
{
    CString sql;
    sql.Format("SELECT width \t\t\t\t\tFROM tsydata.lv7loc \t\t\t\t\tWHERE lv7loc_id = %ld ", lPogId);
    try {
        // If the planogram has no row, dWidth keeps the value the caller gave it.
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) { dWidth = DoubleAt(rows, 0); });
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

void CSelectSegTmplPage::OnFindTemplate()
{
    if (!m_pGrid || m_pGrid->GetRowCount() == 0)
        return;
    CWaitCursor wait;
    const auto rows = static_cast<long>(m_pGrid->GetRowCount());
    CArray<CString, CString> names;
    CArray<long, long> ratios;
    names.SetSize(rows);
    ratios.SetSize(rows);
    // One element more than there are rows, so that positions from 1 to rows can be used as
    // indexes directly.
    std::vector<bool> used(static_cast<size_t>(rows) + 1, false);
    long total = 0;
    for (long row = 1; row <= rows; ++row) {
        const auto at = static_cast<ROWCOL>(row);
        CString name = m_pGrid->GetValueRowCol(at, kSegNameColumn);
        name.Trim();
        const long ratio = atol(m_pGrid->GetValueRowCol(at, kSegRatioColumn));
        total += ratio;
        const long position = atol(m_pGrid->GetValueRowCol(at, kSegPositionColumn));
        // Must come before the position is used as an index. A blank cell reads as 0 and is
        // refused here too.
        if (position > rows || position < 1) {
            SegTmplInformation(kPositionMessage);
            return;
        }
        if (used[static_cast<size_t>(position)]) {
            SegTmplInformation(kDuplicatePositionMessage);
            return;
        }
        used[static_cast<size_t>(position)] = true;
        // Names and ratios are arranged by position, not by row: positions 2, 3, 1 put the first
        // row's name into names[1]. Since positions are in range and distinct, each slot is filled
        // exactly once.
        names[position - 1] = name;
        ratios[position - 1] = ratio;
    }
    // Ratios are whole percentages and must add up exactly: 33, 33, 34 passes, 33, 33, 33 does
    // not.
    if (total != 100) {
        SegTmplInformation(kRatioSumMessage);
        return;
    }
    long shelves = 0;
    double width = 0;
    if (!GetNoOfShelves(m_lModelPogId, shelves) || !GetSectionWidth(m_lModelPogId, width))
        return;
    // Reset before the chooser opens, so that Cancel or an id of 0 leaves no earlier template
    // behind. Next is enabled in either case.
    m_lSegMastId = kSegTmplNotChosen;
    CAssignSegmentTemplateDlg chooser(names, shelves, ratios, width, nullptr);
    if (chooser.DoModal() == IDOK && chooser.GetSelectedSegmentTemplateID() != 0)
        m_lSegMastId = chooser.GetSelectedSegmentTemplateID();
    EnableNextButton(1);
}

LRESULT CSelectSegTmplPage::OnGridCellClicked(WPARAM wParam, LPARAM lParam)
{
    if (!m_pGrid)
        return 0;
    const auto row = static_cast<ROWCOL>(wParam);
    const auto col = static_cast<ROWCOL>(lParam);
    // A click on a row header only clears the selection. Clicks beyond the name column also make
    // the cell current; a click on a name does nothing.
    if (col == 0) {
        m_pGrid->SelectRange(CGXRange().SetTable(), FALSE);
    } else if (row >= 1 && row <= m_pGrid->GetRowCount() && col > 1) {
        m_pGrid->SelectRange(CGXRange().SetTable(), FALSE);
        m_pGrid->SetCurrentCell(row, col);
    }
    return 0;
}

BOOL CSelectSegTmplPage::OnSetActive()
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet)
        return CPropertyPage::OnSetActive();
    CWaitCursor wait;
    // A template chosen for another planogram does not carry over. It is dropped before
    // PopulateGrid runs, so that the fill does not take ratios from it.
    if (!pSheet->m_vecSections.empty() && pSheet->m_vecSections.front().lTargetPogId != m_lModelPogId) {
        m_lSegMastId = 0;
        m_lModelPogId = pSheet->m_vecSections.front().lTargetPogId;
        EnableNextButton(0);
    }
    // In edit mode, arriving by Next forces the check below; arriving by Back does not.
    if (pSheet->m_eWizardMode == WizardMode_Edit && *pSheet->m_pnNavigateForward == 1)
        pSheet->m_bMerchLocChanged = 1;
    if (pSheet->m_bMerchLocChanged) {
        pSheet->m_bOptionsReload = 1;
        pSheet->m_bMerchLocChanged = 0;
        // FALSE keeps the page from becoming active, for example when no combination is selected.
        if (!PopulateGrid())
            return FALSE;
    }
    // A lone member needs no template. OnWizardNext is called for its writes, which give the
    // section the id 0 but also overwrite lMerchSeq from the grid; hence the saved value.
    // Returning FALSE makes the property sheet pass this page by.
    if (pSheet->m_lstSelMerchLoc.size() == 1) {
        m_lSegMastId = 0;
        EnableNextButton(1);
        EnableFindButton(FALSE);
        // The one member keeps its sequence: there is nothing to order.
        const long sequence = pSheet->m_lstSelMerchLoc.front()->lMerchSeq;
        OnWizardNext();
        pSheet->m_lstSelMerchLoc.front()->lMerchSeq = sequence;
        return FALSE;
    }
    EnableFindButton(TRUE);
    return CPropertyPage::OnSetActive();
}

LRESULT CSelectSegTmplPage::OnWizardNext()
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet)
        return -1;
    // Returning -1 above keeps the wizard on this page when there is no sheet to write to.
    EnableNextButton(1);
    EnableBackButton(1);
    // Only the first section carries the template id, and OnInitDialog reads it back from there.
    if (!pSheet->m_vecSections.empty())
        pSheet->m_vecSections.front().lSegMastId = m_lSegMastId;
    // A combination without a row (a grid never filled) keeps its sequence.
    ROWCOL row = 0;
    for (const auto& combination : pSheet->m_lstSelMerchLoc) {
        // The row is raised inside the test, so the first combination reads row 1, and the loop
        // ends as soon as the grid has no row left.
        if (!m_pGrid || ++row > m_pGrid->GetRowCount())
            break;
        combination->lMerchSeq = atol(m_pGrid->GetValueRowCol(row, kSegPositionColumn));
    }
    *pSheet->m_pnNavigateForward = 1;
    return CPropertyPage::OnWizardNext();
}

LRESULT CSelectSegTmplPage::OnWizardBack()
{
    if (CModelingWizardSheet* pSheet = Sheet())
        *pSheet->m_pnNavigateForward = 0;
    return CPropertyPage::OnWizardBack();
}

void CSelectSegTmplPage::EnableFindButton(BOOL bEnable)
{
    if (CWnd* pButton = GetDlgItem(kFindTemplate))
        pButton->EnableWindow(bEnable);
}

// Does nothing outside a modeling wizard sheet, so callers need no test of their own;
// EnableBackButton works the same way.
void CSelectSegTmplPage::EnableNextButton(int bEnable)
{
    if (CModelingWizardSheet* pSheet = Sheet())
        pSheet->EnableNextButton(bEnable);
}

void CSelectSegTmplPage::EnableBackButton(int bEnable)
{
    if (CModelingWizardSheet* pSheet = Sheet())
        pSheet->EnableBackButton(bEnable);
}
