/*
 * Turns mouse gestures and panel notifications into changes of the document's sub-assortment set
 * and paints the result on the clustering grid. OnInitialUpdate sizes and loads the set before its
 * controls are made and filled. A gesture starts in OnSubAssortLButtonDown, which captures the
 * mouse and sets m_bDragging, and ends in OnLButtonUp, where a drop on a colour box reassigns the
 * cell last put in m_Selection. Edits go through MarkModified; a new colour, text, count or field
 * also reaches the document's other views by hint. Cells count from 0, sub-assortments from 1, and
 * row 0 stands for unassigned.
 */
#include "cluster/SubAssortView.h"

#include "cluster/SubAssortmentSet.h"

#include "CubeCell.h"

#include "FieldIdConv.h"

#include "DV.h"

#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "dialog/ColorDialog.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CSubAssortView, CBubbleView)

namespace {

// These ids must equal the ones the panel creates its controls with, since the message map and
// GetDlgItem find the controls by them.
const UINT kAllocationComboId = 210;
const UINT kDescriptionEditId = 194;
const UINT kOkButtonId = 209;
const UINT kSubCountEditId = 195;
const UINT kResizeCursor = 143;
const UINT kCellDragCursor = 460;
const int kSubOverlaySetType = 44;
// This hint carries the row in its high word: row 3 gives 3 * 65536 + 1002 = 197610.
const LPARAM kHintRowChanged = 1002;
const LPARAM kHintAllocationField = 1003;
const LPARAM kHintSetChanged = 1004;

}  // namespace

BEGIN_MESSAGE_MAP(CSubAssortView, CBubbleView)
    ON_MESSAGE(WM_LBUTTONDOWN, OnSubAssortLButtonDown)
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_CBN_SELCHANGE(kAllocationComboId, OnSelchangeAllocationField)
    ON_EN_CHANGE(kDescriptionEditId, OnChangeDescription)
    ON_BN_CLICKED(kOkButtonId, OnApplyCount)
END_MESSAGE_MAP()

CSubAssortView::CSubAssortView() = default;

CSubAssortView::~CSubAssortView() = default;

// The order matters: the number of sub-assortments must be known before CreateControls writes it
// into the count edit, and the combo must exist and m_AllocationField be set before the combo is
// filled and its entry selected.
void CSubAssortView::OnInitialUpdate()
{
    m_nLeft = kGridLeft;
    CBubbleView::OnInitialUpdate();
    m_nLeft = kGridLeft;
    // While this is 0, the change notification sent when the description edit gets its first text
    // does not mark the plan modified.
    m_bInitialised = 0;
    if (!m_pDoc)
        return;
    m_pSubAssortments = m_pDoc->m_pSubAssortmentSet;
    if (!m_pSubAssortments)
        return;
    CSubAssortmentSet& set = *m_pSubAssortments;
    set.m_AllocationField = m_pDoc->m_XAxis.KpiField;
    // A negative m_nXGroups counts as no columns; 4 by 3 groups give 12 cells.
    const int cells = std::max(m_nXGroups, 0) * m_nYGroups;
    set.SetCellCount(cells);
    // When Load finds nothing for the plan, it starts with one sub-assortment per cell.
    if (set.GetCount() < 1) {
        set.Load(m_pDoc->m_AssortmentId);
        if (set.GetCount() < 1)
            set.SetCount(cells);
    }
    set.CreateControls(this);
    set.LoadCellAssignments(m_pDoc->m_AssortmentId);
    set.FillAllocationFieldCombo();
    set.CalculateAllocation();
    RecalcLayout();
    m_bInitialised = 1;
    // The controls are looked up by id, so this has to follow CreateControls.
    if (m_pDoc->GetAccessFlag()) {
        EnableWindow(FALSE);
        for (UINT id : {kAllocationComboId, kOkButtonId, kDescriptionEditId, kSubCountEditId})
            if (CWnd* pControl = GetDlgItem(id))
                pControl->EnableWindow(FALSE);
    }
    WriteAllocationFieldToPlan();
}

// Nothing is written when the plan has no record or the field id maps to 0.
void CSubAssortView::WriteAllocationFieldToPlan()
{
    CCubeCell* pRecord = m_pDoc && m_pSubAssortments ? m_pDoc->FindAssortmentRecord() : nullptr;
    const WORD field = CFieldIdConv::AppField2MapField(16873, HL_PRODUCT, 0x100000);
    if (!pRecord || !field)
        return;
    CDV value(DV_LONG);
    value.SetNum(static_cast<long>(m_pSubAssortments->m_AllocationField));
    pRecord->SetValue(field, &value);
}

void CSubAssortView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    SetOverlaySet(static_cast<CFGMGR_TYPES>(kSubOverlaySetType));
    CBubbleView::OnBeginPrinting(pDC, pInfo);
}

void CSubAssortView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { CBubbleView::OnPrint(pDC, pInfo); }

void CSubAssortView::DrawCellBackground(CDC* pDC)
{
    SetBlackLabels(1);
    if (m_ys.size() < 2 || !m_pSubAssortments)
        return;
    CSubAssortmentSet& set = *m_pSubAssortments;
    // The index is clamped to the last known row edge, in case m_nLastRowEdge lies beyond the
    // layout.
    const int bottom = m_ys[static_cast<size_t>(std::min<size_t>(static_cast<size_t>(m_nLastRowEdge), m_ys.size() - 1))];
    pDC->MoveTo(m_nLeft + 1, 0);
    pDC->LineTo(m_nLeft + 1, bottom);
    CGdiObject* pPen = pDC->SelectStockObject(WHITE_PEN);
    pDC->MoveTo(m_nLeft - 1, bottom);
    pDC->LineTo(m_nLeft - 1, 0);
    pDC->SelectObject(pPen);
    set.DrawTable(pDC);

    const int cells = std::max(m_nXGroups, 0) * m_nYGroups;
    // When the grid has more cells than the set, the set is enlarged and the assignments are read
    // again before GetCell is asked for the new indexes.
    if (set.GetCellCount() < cells) {
        set.SetCellCount(cells);
        set.LoadCellAssignments(m_pDoc->m_AssortmentId);
    }
    const UINT align = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    for (int r = 1; r <= m_nYGroups; ++r)
        for (int c = 1; c <= m_nXGroups; ++c) {
            // Edge 1 is the left or top of the first group, so group c also needs edge c + 1; a
            // group without it is not drawn.
            if (static_cast<size_t>(c + 1) >= m_xs.size() || static_cast<size_t>(r + 1) >= m_ys.size())
                continue;
            const CRect rect(m_xs[static_cast<size_t>(c)] + 2, m_ys[static_cast<size_t>(r)] + 2,
                             m_xs[static_cast<size_t>(c + 1)] - 1, m_ys[static_cast<size_t>(r + 1)] - 1);
            // Cells are numbered row by row: with 4 columns, row 2 and column 3 give 1 * 4 + 2 =
            // 6.
            const int cell = (r - 1) * m_nXGroups + (c - 1);
            const int row = set.GetCell(cell);
            if (row > 0) {
                CBrush brush(set.GetEntry(row).color);
                CBrush* pOldBrush = pDC->SelectObject(&brush);
                CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
                // A null pen leaves the rectangle's lower and right edges out: one more each.
                pDC->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
                // Pen and brush are put back before the local brush is destroyed, as GDI objects
                // must not be deleted while selected in a DC.
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            }
            pDC->TextOut(rect.right - 1, rect.bottom - 1,
                         CellCountText(cell < static_cast<int>(m_CellCounts.size()) ? m_CellCounts[static_cast<size_t>(cell)] : 0));
        }
    pDC->SetTextAlign(align);
}

CString CSubAssortView::CellCountText(int count)
{
    // So 7 becomes "7" with two spaces, and 1234 becomes "123".
    CString text;
    text.Format("%-3i", count);
    return text.Left(3);
}

int CSubAssortView::SaveStep()
{
    // With no set there is nothing to write, which counts as success. Further down, the other
    // views get their hint even when Save fails.
    if (!m_pSubAssortments)
        return 1;
    CWaitCursor wait;
    const BOOL bSaved = m_pSubAssortments->Save();
    if (m_pDoc)
        m_pDoc->UpdateAllViews(this, kHintSetChanged, nullptr);
    return bSaved ? 1 : 0;
}

BOOL CSubAssortView::HasStepChanges() { return m_pSubAssortments && m_pSubAssortments->IsModified(); }

BOOL CSubAssortView::ValidateNext()
{
    if (!m_pSubAssortments)
        return TRUE;
    // Only cells with stores need an assignment; one with a count of 0, or with no entry in
    // m_CellCounts, may stay on row 0.
    const int cells = std::max(m_nXGroups, 0) * m_nYGroups;
    for (int cell = 0; cell < cells; ++cell)
        if (cell < static_cast<int>(m_CellCounts.size()) && m_CellCounts[static_cast<size_t>(cell)] > 0 &&
            m_pSubAssortments->GetCell(cell) == 0) {
            AfxMessageBox("All stores must be assigned to a sub-assortment before continuing.", MB_OK | MB_ICONSTOP);
            return FALSE;
        }
    for (int r = 1; r <= m_pSubAssortments->GetCount(); ++r)
        if (m_pSubAssortments->GetEntry(r).storeCount < 1) {
            AfxMessageBox("Each Sub-Assortment must be assigned Stores before Continuing.", MB_OK | MB_ICONSTOP);
            return FALSE;
        }
    return TRUE;
}

CPoint CSubAssortView::LogicalPoint(CPoint point)
{
    // OnPrepareDC gives the new DC the view's mapping; without it DPtoLP would convert by the DC's
    // defaults.
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    return point;
}

void CSubAssortView::MarkModified()
{
    // The document's flag waits for the end of initialisation, while the set's flag is raised in
    // any case.
    if (m_bInitialised && m_pDoc)
        m_pDoc->SetDocModifiedFlag(TRUE);
    if (m_pSubAssortments)
        m_pSubAssortments->SetModified(TRUE);
}

LRESULT CSubAssortView::OnSubAssortLButtonDown(WPARAM wParam, LPARAM lParam)
{
    // The packed coordinates are signed 16-bit values; without the cast to short, -1 would arrive
    // as 65535.
    const CPoint device(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const UINT flags = static_cast<UINT>(wParam);
    if (!m_pDoc || !m_pSubAssortments || m_pDoc->GetAccessFlag()) {
        CBubbleView::OnLButtonDownMessage(wParam, lParam);
        return 0;
    }
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint point = device;
    dc.DPtoLP(&point);
    // The panel has first claim on the click: one that selects a description row starts no drag.
    if (m_pSubAssortments->SelectDescriptionRow(&dc, point.x, point.y) >= 0)
        return 0;
    CBubbleView::OnLButtonDown(flags, point);
    // Column edge 0 is the border between panel and grid. m_bDragging is set along with
    // m_bResizing, so that OnLButtonUp releases the capture for both gestures.
    if (HitColumnEdge(point.x) == 0) {
        m_bResizing = 1;
        m_bDragging = 1;
        SetCapture();
        if (HCURSOR cursor = AfxGetApp()->LoadCursor(kResizeCursor))
            ::SetCursor(cursor);
        return 0;
    }
    HitSubColumn(point.x);
    HitSubRow(point.y);
    const int cell = HitCell(point.x, point.y);
    if (cell >= 0) {
        // The last entry of m_Selection names the dragged cell until the button goes up, so the
        // list must not be empty here.
        m_Selection.back() = cell;
        SetCapture();
        m_bDragging = 1;
        if (HCURSOR cursor = AfxGetApp()->LoadCursor(kCellDragCursor))
            ::SetCursor(cursor);
    }
    return 0;
}

void CSubAssortView::OnMouseMove(UINT nFlags, CPoint device)
{
    if (!m_pDoc || m_pDoc->GetAccessFlag())
        return;
    const CPoint point = LogicalPoint(device);
    if (m_bDragging && (nFlags & MK_LBUTTON) && m_bResizing) {
        // Positions of 50 or less are ignored and the last wider panel stays. During the drag only
        // the heading band is invalidated here; the whole view follows when the button is
        // released.
        if (point.x > 50)
            m_nLeft = point.x;
        RecalcLayout();
        if (m_ys.size() > 1 && !m_xs.empty()) {
            CRect band(0, 0, m_xs[static_cast<size_t>(std::min<size_t>(static_cast<size_t>(m_nLastColumnEdge), m_xs.size() - 1))],
                       m_ys[1]);
            CClientDC dc(this);
            OnPrepareDC(&dc);
            dc.LPtoDP(&band);
            InvalidateRect(&band, TRUE);
        }
    }
    if (!m_bDragging && HitColumnEdge(point.x) == 0)
        if (HCURSOR cursor = AfxGetApp()->LoadCursor(kResizeCursor))
            ::SetCursor(cursor);
    CBubbleView::OnMouseMove(nFlags, device);
}

void CSubAssortView::OnLButtonUp(UINT, CPoint device)
{
    if (!m_pSubAssortments)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint point = device;
    dc.DPtoLP(&point);
    CRect client;
    GetClientRect(&client);
    // The limit is applied before the panel takes its new width from m_nLeft: a client right edge
    // of 500 allows 400 at most.
    if (m_nLeft > client.right - 100)
        m_nLeft = client.right - 100;
    if (m_bResizing) {
        m_pSubAssortments->MovePanelControls(&dc, 0, m_nLeft - 2);
        RecalcLayout();
        Invalidate(TRUE);
        m_bResizing = 0;
    }
    const int row = m_pSubAssortments->HitColorRow(0, point.x, point.y);
    const int cell = m_Selection.back();
    // Row 0 is a valid target and takes the cell out of its sub-assortment. A drop on the colour
    // the cell already has leaves the modified flags alone. The dragged cell was read above
    // because the block below may overwrite it with the cell under the pointer.
    if (m_bDragging && row >= 0 && cell >= 0 && m_pSubAssortments->GetCell(cell) != row) {
        m_pSubAssortments->SetCell(cell, row);
        m_pSubAssortments->CalculateAllocation();
        MarkModified();
        InvalidateCell(&dc, cell);
    }
    if (m_bDragging) {
        HitSubColumn(point.x);
        HitSubRow(point.y);
        const int over = HitCell(point.x, point.y);
        if (over >= 0)
            m_Selection.back() = over;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ReleaseCapture();
        m_bDragging = 0;
    }
}

void CSubAssortView::OnRButtonDown(UINT, CPoint device)
{
    if (!m_pDoc || !m_pSubAssortments || m_pDoc->GetAccessFlag())
        return;
    const CPoint point = LogicalPoint(device);
    CSubAssortmentSet& set = *m_pSubAssortments;
    const int row = set.HitColorRow(0, point.x, point.y);
    if (row >= 0) {
        CColorDialog dialog(0, 0, nullptr);
        if (dialog.DoModal() == IDOK) {
            const COLORREF colour = dialog.GetColor();
            int owner = -1;
            // The search starts at row 0, so the unassigned colour cannot be given to a
            // sub-assortment either. Choosing the row's own colour again changes nothing.
            for (int r = 0; r <= set.GetCount() && owner < 0; ++r)
                if (set.GetEntry(r).color == colour)
                    owner = r;
            if (owner >= 0) {
                if (owner != row)
                    AfxMessageBox("The color is in use.", MB_OK | MB_ICONINFORMATION);
            } else {
                set.GetEntry(row).color = colour;
                // m_ColorList is static and so shared by all documents; a row from 10 up keeps its
                // colour in the set only.
                if (row < 10)
                    CAssortmentDoc::m_ColorList[row] = colour;
                MarkModified();
                // Passing this as the sender leaves this view out of the update, hence its own
                // Invalidate.
                m_pDoc->UpdateAllViews(this, kHintRowChanged | (static_cast<LPARAM>(row) << 16), nullptr);
                Invalidate(TRUE);
            }
        }
    }
    const int col = HitSubColumn(point.x);
    const int slotRow = HitSubRow(point.y);
    const int cell = HitCell(point.x, point.y);
    if (cell >= 0)
        m_Selection.back() = cell;
    if (col > 0 && slotRow > 0)
        ShowBubbleMenu(device);
}

void CSubAssortView::OnApplyCount()
{
    CSubAssortmentSet* pSet = m_pSubAssortments;
    CWnd* pEdit = GetDlgItem(kSubCountEditId);
    if (!pSet || !pEdit)
        return;
    CString text;
    pEdit->GetWindowText(text);
    text.Trim();
    char* end = nullptr;
    // strtoul stops at the first character it cannot read: "3a" leaves end at "a" and is ignored,
    // like an empty text, 0 or the present count.
    const unsigned long n = text.IsEmpty() ? 0 : std::strtoul(text, &end, 10);
    if (text.IsEmpty() || (end && *end) || n == 0 || static_cast<int>(n) == pSet->GetCount())
        return;
    pSet->ApplyCount(static_cast<int>(n));
    MarkModified();
    Invalidate(TRUE);
    m_pDoc->UpdateAllViews(this, kHintSetChanged, nullptr);
}

void CSubAssortView::OnChangeDescription()
{
    CSubAssortmentSet* pSet = m_pSubAssortments;
    CWnd* pEdit = GetDlgItem(kDescriptionEditId);
    if (!pSet || !pEdit || !m_pDoc)
        return;
    // This also runs when the program itself sets the edit's text, so the current row must already
    // be the one the text belongs to.
    const int row = pSet->GetCurrentRow();
    if (row >= 1 && row <= pSet->GetCount()) {
        CString text;
        pEdit->GetWindowText(text);
        pSet->GetEntry(row).description = text.Left(74);
        if (m_bInitialised)
            MarkModified();
    }
    m_pDoc->UpdateAllViews(this, kHintRowChanged | (static_cast<LPARAM>(row) << 16), nullptr);
}

void CSubAssortView::OnSelchangeAllocationField()
{
    CSubAssortmentSet* pSet = m_pSubAssortments;
    CComboBox* pCombo = pSet ? pSet->GetAllocationCombo() : nullptr;
    if (!pCombo || !m_pDoc)
        return;
    const int item = pCombo->GetCurSel();
    if (item < 0)
        return;
    // The box is sorted by name, so the field comes from the item's data and not from its
    // position.
    const WORD field = static_cast<WORD>(pCombo->GetItemData(item));
    if (field == pSet->m_AllocationField)
        return;
    pSet->m_AllocationField = field;
    MarkModified();
    m_pDoc->UpdateAllViews(this, kHintAllocationField, nullptr);
    WriteAllocationFieldToPlan();
}
