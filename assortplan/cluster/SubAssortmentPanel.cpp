// The sub-assortment set's panel on the left of the sub-assortment view: the allocation field
// box, the count edit with its Ok button, and the table of descriptions and colours with an
// edit over the current row's description. Coordinates are the view's logical units.
#include "cluster/SubAssortmentSet.h"

#include "AssortmentDoc.h"

#include "ModelServices.h"

#include "DataDef.h"
#include "MapField.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"

#include <algorithm>

namespace {

const UINT kPanelComboId = 210;
const UINT kPanelCountId = 195;
const UINT kPanelOkId = 209;
const UINT kPanelDescriptionId = 194;

// The store fields a sub-assortment's stores can be weighed by: market history, store master
// and location fields.
const struct {
    HL_TYPE level;
    DWORD entity;
} kAllocationLists[] = {{HL_LOCATION1, 1024}, {HL_STORE, 1}, {HL_STORE, 2}};

}  // namespace

// Destroying the owned controls needs their complete types, which the includes above provide.
CSubAssortmentSet::~CSubAssortmentSet() = default;

// The bottom is the next row's top, so neighbouring cells share an edge.
CRect CSubAssortmentSet::DescriptionCell(int row) const
{
    return CRect(m_nPanelLeft, RowTop(row), m_nColorLeft, RowTop(row + 1));
}

// Rows without an entry get a computed top, which gives the last row its bottom: with entries 0 to
// 2, RowTop(3) is 3 * kRowHeight + kPanelTop.
int CSubAssortmentSet::RowTop(int row) const
{
    if (row >= 0 && row < static_cast<int>(m_Entries.size()))
        return m_Entries[static_cast<size_t>(row)].top;
    return row * kRowHeight + kPanelTop;
}

// Works once; later calls, or a parent without a window, change nothing. The parent receives the
// controls' notifications.
void CSubAssortmentSet::CreateControls(CWnd* pParent)
{
    if (m_bControlsCreated || !pParent || !pParent->GetSafeHwnd())
        return;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_pAllocationCombo = std::make_unique<CComboBox>();
    // The 200 units are the height with the list dropped down.
    m_pAllocationCombo->Create(style | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
                               CRect(m_nPanelLeft, kRowHeight, m_nPanelRight, kRowHeight + 200), pParent, kPanelComboId);
    m_pCountEdit = std::make_unique<CEdit>();
    m_pCountEdit->Create(style | ES_AUTOHSCROLL, CRect(m_nPanelLeft, 64, m_nColorLeft, 84), pParent, kPanelCountId);
    // Three characters allow counts up to 999.
    m_pCountEdit->SetLimitText(3);
    CString count;
    count.Format("%u", static_cast<unsigned>(m_nCount));
    m_pCountEdit->SetWindowText(count);
    m_pOkButton = std::make_unique<CButton>();
    m_pOkButton->Create("&Ok", style | BS_PUSHBUTTON, CRect(m_nColorLeft, 64, m_nPanelRight, 84), pParent, kPanelOkId);
    m_pDescriptionEdit = std::make_unique<CEdit>();
    m_pDescriptionEdit->Create(style | ES_AUTOHSCROLL, DescriptionCell(1), pParent, kPanelDescriptionId);
    m_pDescriptionEdit->SetLimitText(78);
    // Entry 0 is the unassigned row and has no description to edit, so editing starts at entry 1,
    // if there is one.
    m_pDescriptionEdit->SetWindowText(m_nCount >= 1 ? m_Entries[1].description : CString());
    m_bControlsCreated = TRUE;
}

void CSubAssortmentSet::FillAllocationFieldCombo()
{
    if (!m_pAllocationCombo || !m_pAllocationCombo->GetSafeHwnd())
        return;
    m_pAllocationCombo->ResetContent();
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    CModelServices* pServices = CModelServices::FromApp();
    if (!pDb || !pServices)
        return;
    for (const auto& list : kAllocationLists) {
        CDataDef def(pDb, list.level, list.entity);
        for (WORD fieldId : def.GetFieldIds()) {
            // A zero id ends the list, whereas an id without a map field is merely skipped.
            if (!fieldId)
                break;
            const CMapField* pField = pServices->GetMapField(fieldId);
            if (!pField)
                continue;
            const int item = m_pAllocationCombo->AddString(pField->GetName());
            if (item < 0)
                continue;
            // AddString returns the sorted position, and the id stored there is what the view's
            // selection handler reads back.
            m_pAllocationCombo->SetItemData(item, pField->GetId());
            // SetCurSel sends no selection notification, so filling the box does not count as a
            // user's choice.
            if (fieldId == m_AllocationField)
                m_pAllocationCombo->SetCurSel(item);
        }
    }
}

void CSubAssortmentSet::DrawTable(CDC* pDC)
{
    if (m_nCount < 1 || !pDC)
        return;
    const bool printing = pDC->IsPrinting() != FALSE;
    // Lowering the window origin by 50 moves the output down on the page. The DC keeps the change
    // after the return, so it also applies to what the caller draws next.
    if (printing) {
        const CPoint origin = pDC->GetWindowOrg();
        pDC->SetWindowOrg(origin.x, origin.y - 50);
        const CSize extent = pDC->GetWindowExt();
        pDC->SetWindowExt(extent.cx, extent.cy - 50);
    }
    pDC->SelectStockObject(printing ? BLACK_PEN : WHITE_PEN);
    const UINT single = DT_SINGLELINE;
    // These labels belong to the child controls, which are not part of the printed table.
    if (!printing) {
        CRect label(0, 0, m_nPanelRight, kRowHeight);
        pDC->DrawText("Allocation Field", &label, single);
        label = CRect(0, 2 * kRowHeight + 6, m_nPanelRight, 3 * kRowHeight + 6);
        pDC->DrawText("No of SubAssortments", &label, single);
        // label.top still holds the previous label's top here: 2 * kRowHeight + 6 becomes 4 *
        // kRowHeight + 10.
        label = CRect(0, label.top + 2 * kRowHeight + 4, m_nPanelRight, label.top + 3 * kRowHeight + 4);
        pDC->DrawText("SubAssortments", &label, single);
    }
    CRect header(m_nPanelLeft, kPanelTop - kRowHeight, m_nColorLeft, kPanelTop);
    pDC->DrawText(CString("Description").Left(4), &header, single | DT_BOTTOM | DT_CENTER);
    header = CRect(m_nColorLeft, kPanelTop - kRowHeight, m_nPanelRight, kPanelTop);
    pDC->DrawText("Color", &header, single | DT_BOTTOM | DT_CENTER);
    pDC->Rectangle(DescriptionCell(0));

    CBrush window(::GetSysColor(COLOR_WINDOW));
    CBrush* pOldBrush = pDC->SelectObject(&window);
    pDC->SelectStockObject(BLACK_PEN);
    for (int r = 1; r <= m_nCount; ++r) {
        const CRect cell = DescriptionCell(r);
        pDC->Rectangle(cell);
        CRect text = cell;
        text.left += 1;
        pDC->DrawText(m_Entries[static_cast<size_t>(r)].description, &text, single | (printing ? DT_BOTTOM : 0));
    }
    // Unlike the descriptions, the colour boxes include row 0, which serves as the drop target for
    // unassigning a cell.
    for (int r = 0; r <= m_nCount; ++r) {
        CBrush colour(m_Entries[static_cast<size_t>(r)].color);
        CBrush* pPrevious = pDC->SelectObject(&colour);
        pDC->Rectangle(CRect(m_nColorLeft, RowTop(r), m_nPanelRight, RowTop(r + 1)));
        // The brush is deselected before it is destroyed at the end of each pass.
        pDC->SelectObject(pPrevious);
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(WHITE_BRUSH);
}

// Both bounds are exclusive: were a row to run from 140 to 160, 141 to 159 would hit it and 140 or
// 160 would hit none. Starting at 1 leaves out the unassigned row.
int CSubAssortmentSet::RowAt(int y, int first) const
{
    for (int r = first; r <= m_nCount; ++r)
        if (RowTop(r) < y && y < RowTop(r + 1))
            return r;
    return -1;
}

int CSubAssortmentSet::SelectDescriptionRow(CDC* pDC, int x, int y)
{
    if (x > m_nColorLeft)
        return -1;
    const int row = RowAt(y, 1);
    if (row < 0)
        return -1;
    const int previous = m_nCurrentRow;
    // The row must change before SetWindowText below: the edit's change notification makes the
    // view store the text in the current row, which would otherwise still be the previous one.
    m_nCurrentRow = row;
    if (pDC && previous >= 1 && previous <= m_nCount) {
        CRect cell = DescriptionCell(previous);
        pDC->DrawText(m_Entries[static_cast<size_t>(previous)].description, &cell, DT_SINGLELINE);
    }
    CRect cell = DescriptionCell(row);
    // The cell is in logical units, but MoveWindow expects client pixels.
    if (pDC)
        pDC->LPtoDP(&cell);
    if (m_pDescriptionEdit && m_pDescriptionEdit->GetSafeHwnd()) {
        m_pDescriptionEdit->SetWindowText(m_Entries[static_cast<size_t>(row)].description);
        m_pDescriptionEdit->MoveWindow(&cell, TRUE);
    }
    return row;
}

// Row 0 counts as a hit, so the unassigned colour can be dropped on and changed like the others.
int CSubAssortmentSet::HitColorRow(UINT, int x, int y) const
{
    if (x < m_nColorLeft || x > m_nPanelRight)
        return -1;
    return RowAt(y, 0);
}

// A width under 60 leaves the panel as it is. The view passes left 0 and its grid edge less 2: an
// edge of 100 gives width 98, with the colour column from 58 to 98.
void CSubAssortmentSet::MovePanelControls(CDC*, int left, int width)
{
    if (width < 60)
        return;
    m_nPanelLeft = left;
    m_nColorLeft = width - 40;
    m_nPanelRight = left + width;
    if (m_pAllocationCombo && m_pAllocationCombo->GetSafeHwnd()) {
        // The box stays one line high; its list keeps the 200 units it was made with.
        CRect box;
        m_pAllocationCombo->GetWindowRect(&box);
        m_pAllocationCombo->MoveWindow(CRect(m_nPanelLeft, kRowHeight, m_nPanelRight, kRowHeight + box.Height()), TRUE);
    }
    if (m_pDescriptionEdit && m_pDescriptionEdit->GetSafeHwnd())
        m_pDescriptionEdit->MoveWindow(DescriptionCell(1), TRUE);
}

CRect CSubAssortmentSet::ApplyCount(int n)
{
    // Reset before the text is set, for the same reason as in SelectDescriptionRow: with row 4
    // still current, row 4 would receive the description of row 1.
    m_nCurrentRow = 1;
    if (m_pDescriptionEdit && m_pDescriptionEdit->GetSafeHwnd() && m_nCount >= 1)
        m_pDescriptionEdit->SetWindowText(m_Entries[1].description);
    // Measured before SetCount changes m_nCount, so that the returned area covers both the old
    // table and the new one, whichever is longer.
    CRect area(m_nPanelLeft, RowTop(0), m_nPanelRight, RowTop(m_nCount + 1));
    // There can be no more sub-assortments than cells: asking for 20 with 12 cells gives 12.
    n = std::min(n, m_nCellCount);
    SetCount(n);
    area.UnionRect(area, CRect(m_nPanelLeft, RowTop(0), m_nPanelRight, RowTop(m_nCount + 1)));
    if (m_pDescriptionEdit && m_pDescriptionEdit->GetSafeHwnd()) {
        m_pDescriptionEdit->SetWindowText(m_nCount >= 1 ? m_Entries[1].description : CString());
        m_pDescriptionEdit->MoveWindow(DescriptionCell(1), TRUE);
    }
    return area;
}
