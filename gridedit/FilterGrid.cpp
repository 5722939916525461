/*
 * Shows one row per field of the current configuration, with a title, an operator and a value, and
 * turns the entries into filter conditions and back. Two maps keyed by field id hold the values
 * and operators; the cells are a view of them, filled by LoadData2 and read back by StoreRow.
 * Lookup fields also keep lists by position, which the drop-down, the tick marks and the stored
 * ids share, so these lists must exist before LoadData2 runs. GridToFilterExpr checks and formats
 * the stored values for the statement, and FilterExprToGrid fills the maps from an existing
 * filter.
 */
#include "FilterGrid.h"

#include "CellControls.h"
#include "LookupLists.h"

#include "ModelServices.h"

#include "FilterExp.h"
#include "SQLOperator.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GXCheckListComboBox.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXSelfDeletingGrids.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CFilterGrid, CGXGridWnd)

BEGIN_MESSAGE_MAP(CFilterGrid, CGXGridWnd)
END_MESSAGE_MAP()

// The drop-down list of a lookup's value cell: a press anywhere on an entry changes its check.
class CMyCheckListComboLBox : public CGXCheckListComboLBox {
public:
    explicit CMyCheckListComboLBox(CGXControl* pOwner) : CGXCheckListComboLBox(pOwner) {}
    // Set when Escape is released in the list: the list closes without storing its checks.
    BOOL m_bEscapeReleased = FALSE;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMyCheckListComboLBox, CGXCheckListComboLBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

void CMyCheckListComboLBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // These two styles leave changing the check to the owner, so the base class handles the press.
    // The automatic styles are handled below.
    const UINT style = GetCheckStyle();
    if (style == BS_CHECKBOX || style == BS_3STATE) {
        CGXCheckListComboLBox::OnLButtonDown(nFlags, point);
        return;
    }
    BOOL outside = TRUE;
    // ItemFromPoint gives the nearest entry even for a point beside or below the list, so the
    // outside flag decides whether an entry was really hit.
    const int index = static_cast<int>(ItemFromPoint(point, outside));
    if (outside || index < 0 || index >= GetCount())
        return;
    const int states = style == BS_AUTO3STATE ? 3 : 2;
    // The check steps through its states and wraps: 0, 1, 0 with two states, and 0, 1, 2, 0 with
    // three.
    SetCheck(index, (GetCheck(index) + 1) % states);
    SetCurSel(index);
    // SetCheck sends no notification by itself, so the parent is told of the change here in the
    // way a check list box reports a click.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CMyCheckListComboLBox::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The flag only records the key. OnStoreDroppedList tests it when the list closes.
    if (nChar == VK_ESCAPE)
        m_bEscapeReleased = TRUE;
    CGXCheckListComboLBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

// The value cell of a lookup field: its list shows the field's names in sorted order, checked
// from the field's checks, which the closing list writes back.
class CMyCheckListComboBox : public CGXCheckListComboBox {
public:
    CMyCheckListComboBox(CFilterGrid* pGrid, UINT nEditID, UINT nListBoxID)
        : CGXCheckListComboBox(pGrid, nEditID, nListBoxID), m_pFilterGrid(pGrid)
    {
    }
    CWnd* CreateListBox(CWnd* pParentWnd, UINT nID) override;
    void OnFillDroppedList(CListBox* lbox) override;
    void OnStoreDroppedList(CListBox* lbox) override;

private:
    WORD FieldId() const;

    CFilterGrid* m_pFilterGrid;
};

// One control serves the value cells of the lookup rows, so the field is looked up from the
// control's present row at each call. The answer is 0 when no configuration or definition stands
// behind the row.
WORD CMyCheckListComboBox::FieldId() const
{
    const CGridCfg* pCfg = m_pFilterGrid->GetCurrentCfg();
    const CFieldDef* pDef = pCfg ? pCfg->GetFieldDef(static_cast<int>(GetRow())) : nullptr;
    return pDef ? pDef->GetFieldId() : 0;
}

CWnd* CMyCheckListComboBox::CreateListBox(CWnd* pParentWnd, UINT nID)
{
    auto* pList = new CMyCheckListComboLBox(this);
    CRect client;
    pParentWnd->GetClientRect(&client);
    client.DeflateRect(1, 0);
    // The style has no LBS_SORT: entries must stay in the order they are added, because an entry's
    // index is also its position in the lookup maps. A check list box needs owner drawing, and
    // LBS_HASSTRINGS keeps the texts in the list.
    const DWORD style = WS_CHILD | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | LBS_NOTIFY;
    // The list belongs to this function until its window exists, so a failed creation frees it
    // here and the caller gets null.
    if (!pList->Create(style, client, pParentWnd, nID)) {
        delete pList;
        return nullptr;
    }
    return pList;
}

void CMyCheckListComboBox::OnFillDroppedList(CListBox* lbox)
{
    lbox->ResetContent();
    const WORD field = FieldId();
    const std::map<int, CString>* pNames = m_pFilterGrid->LookupNames(field);
    if (!pNames)
        return;
    // The map is ordered by position and positions run from 0 without gaps, so the name at
    // position 3 becomes list entry 3. The checks below and the storing code rely on this match.
    for (const auto& [position, name] : *pNames)
        lbox->AddString(name);
    auto* pList = dynamic_cast<CCheckListBox*>(lbox);
    const CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    // The cell's style carries a pointer to the field's check map, put there by LoadData2 or
    // UpdateCheckListText. The map itself stays owned by the grid.
    const auto* pChecks = static_cast<const std::map<int, int>*>(style.GetItemDataPtr());
    if (!pList || !pChecks)
        return;
    // Positions beyond the end of the list are passed over, so a check without an entry causes no
    // access outside the list.
    for (const auto& [position, checked] : *pChecks)
        if (position < pList->GetCount())
            pList->SetCheck(position, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CMyCheckListComboBox::OnStoreDroppedList(CListBox* lbox)
{
    auto* pList = dynamic_cast<CMyCheckListComboLBox*>(lbox);
    if (!pList)
        return;
    // Escape discards the ticks made in the open list. The flag is reset so that the next closing
    // stores again.
    if (pList->m_bEscapeReleased) {
        pList->m_bEscapeReleased = FALSE;
        return;
    }
    std::map<int, int>* pChecks = m_pFilterGrid->LookupChecks(FieldId());
    if (!pChecks)
        return;
    // Every entry is written, unticked ones as 0, so a removed tick also reaches the grid. An
    // undetermined third state counts as unticked.
    for (int i = 0; i < pList->GetCount(); ++i)
        (*pChecks)[i] = pList->GetCheck(i) == BST_CHECKED ? 1 : 0;
    // The cell's text is derived from the checks and has to be rebuilt after they change. The
    // stored filter value follows later, when StoreRow reads the row.
    m_pFilterGrid->UpdateCheckListText(GetRow());
}

namespace {

const UINT kFieldHeading = 55115;
const UINT kFindValuesHeading = 55116;
const UINT kValuesHeading = 55117;
const UINT kWrongNumberOfValues = 55244;
const UINT kIllegalValue = 55245;
const COLORREF kGreyedValue = RGB(192, 192, 192);
const COLORREF kWhite = RGB(255, 255, 255);
// White as a decimal COLORREF: 255 + 255 * 256 + 255 * 65536 = 16777215. It is the text a colour
// cell gets when the field has no stored value.
const char kWhiteText[] = "16777215";
const int kColourAppField = 13;
// Spelled exactly as the first entry of kLookupOperators, so that the default can be matched to a
// choice of that list.
const char kEqualTo[] = "equal to";
// The operators a lookup field offers.
const char kLookupOperators[] = "equal to\nmultiple selection x,y,z\nnot equal to\nis null\nis not null";

// The value without its leading blanks and operator characters.
CString StripOperatorChars(const CString& value)
{
    // Stops at the first character outside the set, so ">= 12" gives "12" while an operator
    // character further inside the value stays.
    int n = 0;
    while (n < value.GetLength() && std::strchr(" #<=>", value[n]))
        ++n;
    return value.Mid(n);
}

// The leading run of the characters of the set.
CString LeadingRun(const CString& text, const char* set)
{
    int n = 0;
    while (n < text.GetLength() && std::strchr(set, text[n]))
        ++n;
    return text.Left(n);
}

// A string of the resource chain; empty when none holds it.
CString ResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Shows a message of the string table with the operator for %1 and answers 0.
int RefuseValue(UINT id, const CString& operatorName)
{
    // The answer is constant so that a caller can show the message and leave with its own failure
    // code in a single return statement.
    CString message = ResourceText(id);
    message.Replace("%1", operatorName);
    AfxMessageBox(message, MB_OK);
    return 0;
}

// Trailing zeros and then a trailing decimal point removed.
CString TrimZeros(CString text)
{
    // Without a decimal point the zeros are significant: "100" stays as it is, while "12.500"
    // becomes "12.5" and "3.000" becomes "3".
    if (text.Find('.') < 0)
        return text;
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

// Accepts an optional minus sign followed by at least one digit. "-5" passes; an empty text, "-",
// "+5" and "5 " do not, so callers trim first.
BOOL WholeNumber(const CString& text)
{
    int i = text.GetLength() > 0 && text[0] == '-' ? 1 : 0;
    if (i >= text.GetLength())
        return FALSE;
    for (; i < text.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return FALSE;
    return TRUE;
}

// The kit's read-only lock is off while the grid changes its own cells and styles.
class ReadOnlyUnlocked {
public:
    // The former state is kept and put back, not simply switched on. That makes nesting work:
    // SetGridCellValue holds one of these while UpdateCheckListText makes another, and the inner
    // one leaves the lock off for the rest of the outer call.
    explicit ReadOnlyUnlocked(CGXGridCore& grid) : m_grid(grid), m_bWas(grid.LockReadOnly(FALSE)) {}
    ~ReadOnlyUnlocked() { m_grid.LockReadOnly(m_bWas); }
    ReadOnlyUnlocked(const ReadOnlyUnlocked&) = delete;
    ReadOnlyUnlocked& operator=(const ReadOnlyUnlocked&) = delete;

private:
    CGXGridCore& m_grid;
    BOOL m_bWas;
};

}  // namespace

CFilterGrid::CFilterGrid() = default;

CFilterGrid::~CFilterGrid() = default;

LPCTSTR CFilterGrid::RegisterClass() { return RegisterClass(AfxGetInstanceHandle()); }

LPCTSTR CFilterGrid::RegisterClass(HINSTANCE hInstance)
{
    return GXRegisterGridClass(FILTERGRID_WNDCLASS, hInstance, GXSelfCreatingGridProc<CFilterGrid>);
}

void CFilterGrid::UnregisterClass() { UnregisterClass(AfxGetInstanceHandle()); }

void CFilterGrid::UnregisterClass(HINSTANCE hInstance) { ::UnregisterClass(FILTERGRID_WNDCLASS, hInstance); }

void CFilterGrid::OnGridInitialUpdate()
{
    CGXGridWnd::OnGridInitialUpdate();
    RegisterCellControls();
}

// Both OnGridInitialUpdate and SetFields come here, whichever runs first. The flag keeps a second
// call from creating and registering another pair of controls.
void CFilterGrid::RegisterCellControls()
{
    if (m_bControlsRegistered)
        return;
    m_bControlsRegistered = TRUE;
    RegisterControl(CtrlCheckList, new CMyCheckListComboBox(this, 0, 0));
    RegisterControl(CtrlColorBox, new CColorBoxControl(this));
}

void CFilterGrid::PostNcDestroy()
{
    // Only a grid found in the self-deleting set frees itself; another one belongs to whoever made
    // it. Nothing may touch the object after the delete.
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}

BOOL CFilterGrid::OnActivateGrid(BOOL bActivate)
{
    ROWCOL row = 0, col = 0;
    const BOOL current = GetCurrentCell(row, col);
    if (!bActivate) {
        if (current && row > 0) {
            // The field's id is remembered instead of its row, because a changed configuration can
            // put the field in another row. SetFocusToValueCell searches for the id again.
            m_nLastFieldId = FieldIdOfRow(row);
            m_nLastCol = col;
        }
        return CGXGridWnd::OnActivateGrid(bActivate);
    }
    // With no current cell there is no position to keep, so the first visible value cell takes the
    // focus.
    if (!current) {
        SetFocusToFirstValueCell();
        return CGXGridWnd::OnActivateGrid(bActivate);
    }
    // Tabbing in starts at the first row's field, Shift+Tab at the last row's value.
    if (GetColCount() == ColValue && GetRowCount() >= 1) {
        const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Row 0 is the heading, so a target of 0 means that the rows are all hidden. The focus
        // then moves on to the neighbouring control in the direction of the key.
        if (const ROWCOL target = shift ? LastVisibleRow() : FirstVisibleRow())
            SetCurrentCell(target, shift ? static_cast<ROWCOL>(ColValue) : static_cast<ROWCOL>(ColField));
        else
            MoveFocusToOwner(shift);
    }
    return CGXGridWnd::OnActivateGrid(bActivate);
}

// A row number is also the field's index in the configuration, so row 3 shows field 3. The answer
// 0 stands for no field, which the callers test for, and covers a missing configuration too.
WORD CFilterGrid::FieldIdOfRow(ROWCOL row) const
{
    const CFieldDef* pDef = m_pCurrentCfg ? m_pCurrentCfg->GetFieldDef(static_cast<int>(row)) : nullptr;
    return pDef ? pDef->GetFieldId() : 0;
}

// Null when the application has no model services, and for field id 0, so callers must test the
// result before asking for a type or format.
const CMapField* CFilterGrid::MapFieldOf(WORD fieldId) const
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices && fieldId ? pServices->GetMapField(fieldId) : nullptr;
}

void CFilterGrid::SetColumnHeading2()
{
    ReadOnlyUnlocked unlocked(*this);
    // Columns are only added here, never taken away; SetFields sets the exact number.
    if (GetColCount() < ColValue)
        SetColCount(ColValue);
    SetValueRange(CGXRange(0, ColField), ResourceText(kFieldHeading));
    SetValueRange(CGXRange(0, ColOperator), ResourceText(kFindValuesHeading));
    SetValueRange(CGXRange(0, ColValue), ResourceText(kValuesHeading));
}

// Lays out the rows but fills in no operators or values; LoadData2 does that afterwards and may
// replace the control of a value cell. The lookup maps are not needed yet, since only the map
// field decides which operators are offered.
void CFilterGrid::SetFields()
{
    RegisterCellControls();
    ReadOnlyUnlocked unlocked(*this);
    // Entry 0 of the configuration has no row. With 5 entries the grid gets 4 rows for fields 1 to
    // 4; without a configuration the count of 1 gives no rows and the loops below do nothing.
    const int count = m_pCurrentCfg ? m_pCurrentCfg->GetFieldCount() : 1;
    SetColCount(ColValue);
    SetRowCount(static_cast<ROWCOL>(count > 1 ? count - 1 : 0));
    for (int i = 1; i < count; ++i) {
        const CFieldDef* pDef = m_pCurrentCfg->GetFieldDef(i);
        const ROWCOL row = static_cast<ROWCOL>(i);
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        // The model's data type takes precedence, and the definition's own type serves when the
        // model does not know the field.
        const DV_TYPE type = pField ? static_cast<DV_TYPE>(pField->GetDataType()) : pDef->GetFieldDataType();
        SetStyleRange(CGXRange(row, ColField),
                      CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE).SetValue(pDef->GetFieldTitle()));
        const CString operators = IsLookupField(pDef->GetFieldId()) ? CString(kLookupOperators)
                                                                    : CSQLOperator::GetOperatorList(type);
        SetStyleRange(CGXRange(row, ColOperator),
                      CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(operators));
        SetStyleRange(CGXRange(row, ColValue), CGXStyle().SetControl(GX_IDS_CTRL_EDIT));
        // A field that is not shown still gets its row, only hidden. Leaving the row out would
        // break the rule that row and field index are equal.
        HideRows(row, row, pDef->GetFieldShow() == 0);
    }
    // The title and operator columns fit their texts; the values take the rest.
    CRect client;
    GetClientRect(&client);
    int titleWidth = 60;
    CClientDC dc(this);
    // The column takes the widest title plus 12 pixels, and at least 60. A longest title of 88
    // pixels gives 100. Hidden fields are measured too.
    for (int i = 1; i < count; ++i)
        titleWidth = std::max(titleWidth, static_cast<int>(dc.GetTextExtent(m_pCurrentCfg->GetFieldDef(i)->GetFieldTitle()).cx) + 12);
    const int operatorWidth = static_cast<int>(dc.GetTextExtent("greater than or equal to").cx) + 30;
    SetColWidth(ColField, ColField, titleWidth);
    SetColWidth(ColOperator, ColOperator, operatorWidth);
    // For a client width of 600, a row heading of 20, titles of 100 and operators of 180, the
    // values get 600 - 20 - 100 - 180 - 20 = 280. A narrow window still leaves them 80.
    const int rest = client.Width() - GetColWidth(0) - titleWidth - operatorWidth - 20;
    SetColWidth(ColValue, ColValue, std::max(rest, 80));
}

void CFilterGrid::SetValueCellState(ROWCOL row, const CString& operatorName)
{
    ReadOnlyUnlocked unlocked(*this);
    // An empty operator counts as one that takes a value, so the cell stays open until an operator
    // such as "is null" is chosen.
    const BOOL noOperand = !operatorName.IsEmpty() && CSQLOperator::GetNoOperands(operatorName) == 0;
    if (noOperand)
        SetValueRange(CGXRange(row, ColValue), "");
    // All three properties are set in both cases, so changing from "is null" back to "equal to"
    // makes the cell white and editable again.
    SetStyleRange(CGXRange(row, ColValue),
                  CGXStyle().SetEnabled(!noOperand).SetReadOnly(noOperand).SetInterior(noOperand ? kGreyedValue
                                                                                                  : RGB(255, 255, 255)));
}

// Writes the stored values and operators into the cells, overwriting what these show. It changes
// neither of the two maps, so text that has not been stored yet is lost; StoreCellValues has to
// run first if it is to be kept.
void CFilterGrid::LoadData2()
{
    ReadOnlyUnlocked unlocked(*this);
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        const WORD id = FieldIdOfRow(row);
        const CMapField* pField = MapFieldOf(id);
        const int type = pField ? pField->GetDataType() : DV_TEXT;
        const CString value = GetFieldValue(id);
        CGXStyle cell;
        // Undoes the grey, locked state that an earlier value-less operator may have left.
        // SetValueCellState sets it again below where it still applies.
        cell.SetReadOnly(FALSE).SetEnabled(TRUE).SetInterior(kWhite);
        if (IsLookupField(id)) {
            std::map<int, int>* pChecks = LookupChecks(id);
            // The style keeps only a pointer to the check map. When BuildLookupMaps replaces that
            // map, the cell needs the new pointer before its list is opened.
            cell.SetControl(CtrlCheckList).SetChoiceList("\n" + m_mapChoiceLists[id]).SetItemDataPtr(pChecks);
            SetStyleRange(CGXRange(row, ColValue), cell);
            SetValueRange(CGXRange(row, ColValue), "");
            // CheckIds only adds ticks. Checks already set for the field therefore stay set when a
            // stored value is loaded on top of them.
            if (m_mapValues.count(id))
                CheckIds(id, value);
            UpdateCheckListText(row);
        } else if (IsColourField(id)) {
            cell.SetControl(CtrlColorBox);
            SetStyleRange(CGXRange(row, ColValue), cell);
            // A stored colour may carry an operator in front: "= 255" is reduced to "255", since
            // the colour control reads a plain number.
            SetValueRange(CGXRange(row, ColValue), m_mapValues.count(id) ? StripOperatorChars(value) : CString(kWhiteText));
        } else {
            cell.SetControl(GX_IDS_CTRL_EDIT);
            SetStyleRange(CGXRange(row, ColValue), cell);
            CString shown = value;
            // Statement wording becomes the form a user types. "BETWEEN 5 AND 10" turns into "5  -
            // 10" and "IN (1,2)" into "1,2"; FormatBetweenValue accepts the extra blanks when the
            // range is read back.
            if ((type >= 2 && type <= 5) || type == DV_DECIMAL) {
                shown.Replace("BETWEEN", "");
                shown.Replace("IN (", "");
                shown.Replace(")", "");
                shown.Replace("AND", " - ");
                shown.Trim();
            }
            SetValueRange(CGXRange(row, ColValue), shown);
        }
        CString op = GetFieldOperator(id);
        // The default is only shown here. It enters the operator map when StoreRow next reads the
        // row.
        if (op.IsEmpty())
            op = kEqualTo;
        SetValueRange(CGXRange(row, ColOperator), op);
        // Comes last because it may empty the value cell that was just filled.
        SetValueCellState(row, op);
    }
    SetFrozenFields();
}

BOOL CFilterGrid::IsLookupField(WORD fieldId) const
{
    const CMapField* pField = MapFieldOf(fieldId);
    return pField && pField->GetLookupFieldId() != 0;
}

// Text lookups are told apart because their ids are the numeric codes of single characters, which
// must be converted on the way into and out of the filter.
BOOL CFilterGrid::IsTextLookup(WORD fieldId) const
{
    const CMapField* pField = MapFieldOf(fieldId);
    return pField && pField->GetLookupFieldId() != 0 && pField->GetDataType() == DV_TEXT;
}

BOOL CFilterGrid::IsColourField(WORD fieldId) const
{
    return fieldId && CFieldIdConv::MapField2AppField(fieldId) == kColourAppField;
}

const std::map<int, CString>* CFilterGrid::LookupNames(WORD fieldId) const
{
    auto found = m_mapLookupIdxToName.find(fieldId);
    return found == m_mapLookupIdxToName.end() ? nullptr : &found->second;
}

// The pointer lets callers change the checks in place while the grid keeps ownership. It is valid
// until the field's maps are rebuilt or destroyed, and null for a field without lists.
std::map<int, int>* CFilterGrid::LookupChecks(WORD fieldId)
{
    auto found = m_mapLookupChecks.find(fieldId);
    return found == m_mapLookupChecks.end() ? nullptr : found->second.get();
}

// Joins the ids of the ticked names in the order of their positions. Ids "7", "3", "12" with the
// first and last ticked give "7,12". The result is empty when nothing is ticked or the field's
// maps have not been built.
CString CFilterGrid::CheckedIds(WORD fieldId) const
{
    auto checks = m_mapLookupChecks.find(fieldId);
    auto ids = m_mapLookupIdxToId.find(fieldId);
    CString text;
    if (checks == m_mapLookupChecks.end() || ids == m_mapLookupIdxToId.end())
        return text;
    for (const auto& [position, checked] : *checks->second) {
        auto id = ids->second.find(position);
        if (!checked || id == ids->second.end())
            continue;
        if (!text.IsEmpty())
            text += ",";
        text += id->second;
    }
    return text;
}

// Ticks the names whose ids occur in the value and leaves the other checks alone; a caller that
// wants to replace the selection clears the checks beforehand, as SetGridCellValue does.
void CFilterGrid::CheckIds(WORD fieldId, const CString& value)
{
    std::map<int, int>* pChecks = LookupChecks(fieldId);
    auto ids = m_mapLookupIdxToId.find(fieldId);
    if (!pChecks || ids == m_mapLookupIdxToId.end())
        return;
    CString text = StripOperatorChars(value);
    // Removes the wording of a stored list before it is split: "IN (7,12)" becomes " 7,12".
    for (const char* drop : {"I", "N", "(", ")"})
        text.Remove(drop[0]);
    int start = 0;
    while (start < text.GetLength()) {
        int end = start;
        // Blanks and commas both end a piece. The leading blank of " 7,12" yields an empty piece,
        // which is skipped, and then "7" and "12". Ids are compared as text, so "07" would not
        // tick id 7.
        while (end < text.GetLength() && text[end] != ',' && text[end] != ' ')
            ++end;
        const CString piece = text.Mid(start, end - start);
        for (const auto& [position, id] : ids->second)
            if (!piece.IsEmpty() && piece == id)
                (*pChecks)[position] = 1;
        start = end + 1;
    }
}

// A lookup cell shows names while the filter stores ids. This rebuilds the shown text from the
// checks, and a field with no names is left untouched.
void CFilterGrid::UpdateCheckListText(ROWCOL row)
{
    const WORD id = FieldIdOfRow(row);
    const std::map<int, CString>* pNames = LookupNames(id);
    std::map<int, int>* pChecks = LookupChecks(id);
    if (!pNames || !pChecks || pNames->empty())
        return;
    CString shown;
    for (const auto& [position, name] : *pNames) {
        auto checked = pChecks->find(position);
        if (checked != pChecks->end() && checked->second)
            shown += name + ", ";
    }
    // Each name was followed by a comma and a blank: "Oak, Pine, " first loses the blank and then
    // the comma, giving "Oak, Pine".
    shown.TrimRight();
    shown.TrimRight(',');
    ReadOnlyUnlocked unlocked(*this);
    // The joined text is put in front of the choices so that the cell's value is itself an entry
    // of its choice list. The check map pointer is renewed in the same step.
    SetStyleRange(CGXRange(row, ColValue),
                  CGXStyle().SetChoiceList(shown + "\n" + m_mapChoiceLists[id]).SetItemDataPtr(pChecks));
    SetValueRange(CGXRange(row, ColValue), shown);
}

// Builds the five maps of one lookup field, or returns without a change for any other field.
// Rebuilding starts with nothing ticked, so a caller that wants to keep a selection must set it
// again, for example through LoadData2.
void CFilterGrid::BuildLookupMaps(ROWCOL row, BOOL load)
{
    CFieldDef* pDef = m_pCurrentCfg ? m_pCurrentCfg->GetFieldDef(static_cast<int>(row)) : nullptr;
    const WORD id = pDef ? pDef->GetFieldId() : 0;
    const CMapField* pField = MapFieldOf(id);
    if (!pDef || !pField || !pField->GetLookupFieldId())
        return;
    // The definition keeps its codes and names once loaded, so the lookup is read only while that
    // map is empty.
    if (load && pDef->GetLookupMap().empty())
        LoadFieldLookup(*pDef, *pField);
    // A name's position is that of its lower-case name and id among all of them.
    std::vector<std::pair<CString, long>> keys;
    for (const auto& [code, name] : pDef->GetLookupMap()) {
        CString key = name;
        key.MakeLower();
        CString number;
        number.Format("%ld", code);
        // Appending the code gives equal names different keys and thus a fixed order: "Oak" with
        // code 7 sorts as "oak7". The code travels along because it cannot be taken out of the key
        // again.
        keys.emplace_back(key + number, code);
    }
    std::sort(keys.begin(), keys.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
    CString choices;
    auto& nameToId = m_mapLookupNameToId[id];
    auto& idxToId = m_mapLookupIdxToId[id];
    auto& idxToName = m_mapLookupIdxToName[id];
    // The new checks are put together apart and stored at the end, which frees the field's
    // previous map. Cell styles that still point to the old one need the new pointer.
    auto checks = std::make_unique<std::map<int, int>>();
    nameToId.clear();
    idxToId.clear();
    idxToName.clear();
    for (int position = 0; position < static_cast<int>(keys.size()); ++position) {
        const long code = keys[static_cast<size_t>(position)].second;
        CString name = pDef->GetLookupMap().at(code);
        choices += name + "\n";
        CString number;
        number.Format("%ld", code);
        // The name is trimmed after the sort, so its leading characters still count for the order
        // but do not appear in the drop-down list.
        CGridCfg::TrimLeftNonAlpha(name);
        // Names that become equal after trimming share one entry here, and the later code wins.
        // The maps by position keep both.
        nameToId[name] = number;
        idxToId[position] = number;
        idxToName[position] = name;
        (*checks)[position] = 0;
    }
    SortNTrimChoiceList(choices);
    m_mapChoiceLists[id] = choices;
    m_mapLookupChecks[id] = std::move(checks);
}

// The count includes entry 0, which has no row: a count of 5 handles rows 1 to 4.
void CFilterGrid::SetupLookupFieldsMap(int count)
{
    for (int i = 1; i < count; ++i)
        BuildLookupMaps(static_cast<ROWCOL>(i), TRUE);
}

// Brings the lookup maps in line with a changed configuration while fields present before and
// after keep their ticks. Departed fields are dropped first, then new ones are built.
void CFilterGrid::UpdateLookupFieldsMap(int count)
{
    auto listed = [this](WORD id) {
        for (int i = 1; m_pCurrentCfg && i < m_pCurrentCfg->GetFieldCount(); ++i)
            if (m_pCurrentCfg->GetFieldDef(i)->GetFieldId() == id)
                return true;
        return false;
    };
    // BuildLookupMaps fills the check map together with the other four, so its keys serve as the
    // list of fields that have lookup data.
    for (auto it = m_mapLookupChecks.begin(); it != m_mapLookupChecks.end();) {
        // The id is copied because the entry it comes from is erased at the end of this step, and
        // that erase also supplies the next position.
        const WORD id = it->first;
        if (listed(id)) {
            ++it;
            continue;
        }
        m_mapChoiceLists.erase(id);
        m_mapLookupNameToId.erase(id);
        m_mapLookupIdxToId.erase(id);
        m_mapLookupIdxToName.erase(id);
        it = m_mapLookupChecks.erase(it);
    }
    // Fields that still have checks are skipped: rebuilding them would clear their ticks and free
    // the map their cells point to.
    for (int i = 1; i < count; ++i)
        if (!m_mapLookupChecks.count(FieldIdOfRow(static_cast<ROWCOL>(i))))
            BuildLookupMaps(static_cast<ROWCOL>(i), TRUE);
}

// Frees the check maps that lookup cells refer to through their styles. The maps must be built and
// the cells loaded again before a list is opened.
void CFilterGrid::DestroyAllLookupMaps()
{
    m_mapChoiceLists.clear();
    m_mapLookupNameToId.clear();
    m_mapLookupIdxToId.clear();
    m_mapLookupIdxToName.clear();
    m_mapLookupChecks.clear();
}

// Puts a value into a cell and into the filter values in one call. For a lookup field the text is
// a list of ids, and ids without a matching name are dropped, because the stored value is read
// back from the checks.
int CFilterGrid::SetGridCellValue(ROWCOL row, ROWCOL col, const CString& text)
{
    ReadOnlyUnlocked unlocked(*this);
    const WORD id = FieldIdOfRow(row);
    if (IsLookupField(id) && col == ColValue) {
        // The old ticks are cleared first since CheckIds only adds to them; otherwise the former
        // selection would be merged with the new one.
        if (std::map<int, int>* pChecks = LookupChecks(id))
            for (auto& [position, checked] : *pChecks)
                checked = 0;
        CheckIds(id, text);
        UpdateCheckListText(row);
    } else {
        SetValueRange(CGXRange(row, col), text);
    }
    // A colour is shown but never becomes a condition, so the stored values and the modified flag
    // stay as they were.
    if (IsColourField(id))
        return 1;
    const CString value = IsLookupField(id) ? CheckedIds(id) : text;
    // An empty value removes the entry, because a mere entry in the map already makes a condition.
    if (value.IsEmpty())
        m_mapValues.erase(id);
    else
        m_mapValues[id] = value;
    m_bModified = TRUE;
    return 1;
}

void CFilterGrid::ChangeHorzCellStyle(ROWCOL row, ROWCOL col, int alignment)
{
    ReadOnlyUnlocked unlocked(*this);
    SetStyleRange(CGXRange(row, col), CGXStyle().SetHorizontalAlignment(static_cast<DWORD>(alignment)));
}

// Freezes the rows from the top down to the first field marked for it. If field 3 is the first one
// marked, rows 1 to 3 stay in place; with none marked the count of 0 lifts an earlier freeze.
void CFilterGrid::SetFrozenFields()
{
    ROWCOL frozen = 0;
    for (int i = 1; m_pCurrentCfg && i < m_pCurrentCfg->GetFieldCount(); ++i)
        if (m_pCurrentCfg->GetFieldDef(i)->GetFreezeField()) {
            frozen = static_cast<ROWCOL>(i);
            break;
        }
    SetFrozenRows(frozen, 0, GX_INVALIDATE);
}

// Copies one row from the cells into the two maps, where an absent entry means no condition or no
// operator. The modified flag is set even if the row holds the same values as before.
void CFilterGrid::StoreRow(ROWCOL row)
{
    const WORD id = FieldIdOfRow(row);
    // The colour field is its control's: its white box is no condition.
    if (!id || IsColourField(id))
        return;
    // A lookup cell's text consists of names, so its ids are taken from the checks instead.
    CString value = IsLookupField(id) ? CheckedIds(id) : GetValueRowCol(row, ColValue);
    const CString op = GetValueRowCol(row, ColOperator);
    value.Trim();
    if (op.IsEmpty())
        m_mapOperators.erase(id);
    else
        m_mapOperators[id] = op;
    // A value-less operator keeps an empty value: it is still a condition.
    if (!op.IsEmpty() && CSQLOperator::GetNoOperands(op) == 0)
        m_mapValues[id] = "";
    else if (value.IsEmpty())
        m_mapValues.erase(id);
    else
        m_mapValues[id] = value;
    m_bModified = TRUE;
}

BOOL CFilterGrid::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    // The base class goes first: it may refuse the entry, and only an accepted one may reach the
    // stored values.
    if (!CGXGridWnd::OnEndEditing(nRow, nCol))
        return FALSE;
    StoreRow(nRow);
    if (nCol != ColOperator)
        return TRUE;
    const CString op = GetValueRowCol(nRow, ColOperator);
    const WORD id = FieldIdOfRow(nRow);
    // A value-less operator unchecks a lookup's names.
    if (!op.IsEmpty() && CSQLOperator::GetNoOperands(op) == 0 && IsLookupField(id)) {
        if (std::map<int, int>* pChecks = LookupChecks(id))
            for (auto& [position, checked] : *pChecks)
                checked = 0;
        // StoreRow has already recorded the operator with an empty value, so the reload shows the
        // row with the ticks gone. In the other order the former operator would reappear in the
        // cell.
        LoadData2();
    }
    SetValueCellState(nRow, op);
    return TRUE;
}

BOOL CFilterGrid::OnStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    if (!CGXGridWnd::OnStartEditing(nRow, nCol))
        return FALSE;
    // The message is posted, not sent, so the parent handles it after this call has returned and
    // editing has begun. It carries the row and the column.
    if ((nCol == ColOperator || nCol == ColValue) && GetParent())
        GetParent()->PostMessage(MsgStartEditing, nRow, static_cast<LPARAM>(nCol));
    return TRUE;
}

BOOL CFilterGrid::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    // Only the operator column is reported, again by posting, so the parent can change the grid
    // without doing so in the middle of the click.
    if (nCol == ColOperator && GetParent())
        GetParent()->PostMessage(MsgOperatorClick, nRow, static_cast<LPARAM>(nCol));
    return TRUE;
}

BOOL CFilterGrid::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    if (nCol == ColOperator && GetParent())
        GetParent()->PostMessage(MsgOperatorRightClick, nRow, static_cast<LPARAM>(nCol));
    return TRUE;
}

// Answers 0 when there is no visible row. That cannot be mistaken for a result, since row 0 is the
// heading.
ROWCOL CFilterGrid::FirstVisibleRow()
{
    for (ROWCOL row = 1; row <= GetRowCount(); ++row)
        if (!IsRowHidden(row))
            return row;
    return 0;
}

ROWCOL CFilterGrid::LastVisibleRow()
{
    for (ROWCOL row = GetRowCount(); row >= 1; --row)
        if (!IsRowHidden(row))
            return row;
    return 0;
}

// Leaves the grid for the next control in tab order, or the one before it. A separately set owner
// goes before the parent window, and without either the focus stays.
void CFilterGrid::MoveFocusToOwner(BOOL previous)
{
    CWnd* pOwner = m_pOwner ? m_pOwner : GetParent();
    if (!pOwner)
        return;
    if (CWnd* pNext = pOwner->GetNextDlgTabItem(this, previous))
        pNext->SetFocus();
}

// Tab walks through the cells and, past either end, out of the grid. Only steps that change the
// row or leave the grid are handled here; a step within a row goes to the base class.
BOOL CFilterGrid::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_TAB)
        return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const ROWCOL first = FirstVisibleRow(), last = LastVisibleRow();
    ROWCOL row = 0, col = 0;
    if (!first || !GetCurrentCell(row, col)) {
        MoveFocusToOwner(shift);
        return TRUE;
    }
    const ROWCOL lastCol = GetColCount();
    // The test includes column 0, so Shift+Tab also leaves the grid from the row heading.
    if (shift && col <= ColField && row == first) {
        MoveFocusToOwner(TRUE);
        return TRUE;
    }
    if (!shift && col == lastCol && row == last) {
        MoveFocusToOwner(FALSE);
        return TRUE;
    }
    if (!shift && col == lastCol) {
        // Hidden rows are jumped over: with row 2 hidden, Tab in the value of row 1 goes to the
        // title of row 3. The last visible row was dealt with above.
        ROWCOL next = row + 1;
        while (next <= last && IsRowHidden(next))
            ++next;
        SetCurrentCell(next, ColField);
        return TRUE;
    }
    if (shift && col <= ColField) {
        ROWCOL previous = row - 1;
        // The search needs no check of the first row itself, because that row is known to be
        // visible.
        while (previous > first && IsRowHidden(previous))
            --previous;
        SetCurrentCell(previous, lastCol);
        return TRUE;
    }
    return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
}

void CFilterGrid::StoreCellValues()
{
    // Text still being typed lives in the control and not yet in the cell. It must be transferred
    // before the rows are read, or the latest entry would be missing.
    TransferCurrentCell();
    // Every row, also those below the colour field's (which is no condition).
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row)
        StoreRow(row);
}

// An empty value is kept as an entry, unlike an empty operator, because operators such as "is
// null" form a condition without a value. The cells change only with the next LoadData2.
void CFilterGrid::SetFieldValue(WORD fieldId, const CString& value) { m_mapValues[fieldId] = value; }

void CFilterGrid::SetFieldOperator(WORD fieldId, const CString& operatorName)
{
    if (operatorName.IsEmpty())
        m_mapOperators.erase(fieldId);
    else
        m_mapOperators[fieldId] = operatorName;
}

// A missing value and a stored empty one look the same here. Callers that must tell them apart
// search the map directly, as GridToFilterExpr does.
CString CFilterGrid::GetFieldValue(WORD fieldId) const
{
    auto it = m_mapValues.find(fieldId);
    return it == m_mapValues.end() ? CString() : it->second;
}

CString CFilterGrid::GetFieldOperator(WORD fieldId) const
{
    auto it = m_mapOperators.find(fieldId);
    return it == m_mapOperators.end() ? CString() : it->second;
}

// A stored empty value counts as well, so a filter made only of "is null" conditions is not taken
// for an empty one.
BOOL CFilterGrid::HasValues() const { return !m_mapValues.empty(); }

void CFilterGrid::ClearValues()
{
    ReadOnlyUnlocked unlocked(*this);
    m_mapValues.clear();
    m_mapOperators.clear();
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        SetValueRange(CGXRange(row, ColOperator), "");
        SetValueRange(CGXRange(row, ColValue), "");
        // With no operator the value cell becomes editable and white again, even if "is null" had
        // locked it.
        SetValueCellState(row, "");
    }
    m_bModified = TRUE;
}

// Drops the values and operators of fields that the current configuration no longer lists, so they
// do not linger as conditions nobody can see. Without a configuration nothing is listed and both
// maps end up empty.
void CFilterGrid::UpdateFilterExpr()
{
    auto listed = [this](WORD id) {
        for (int i = 1; m_pCurrentCfg && i < m_pCurrentCfg->GetFieldCount(); ++i)
            if (m_pCurrentCfg->GetFieldDef(i)->GetFieldId() == id)
                return true;
        return false;
    };
    // Erasing yields the position after the removed entry, which keeps the loop valid while the
    // map shrinks.
    for (auto it = m_mapValues.begin(); it != m_mapValues.end();)
        it = listed(it->first) ? std::next(it) : m_mapValues.erase(it);
    for (auto it = m_mapOperators.begin(); it != m_mapOperators.end();)
        it = listed(it->first) ? std::next(it) : m_mapOperators.erase(it);
}

// Gives one quoted SQL literal whether or not the user typed the quotes. Both O'Brien and
// 'O''Brien' become 'O''Brien'.
CString CFilterGrid::QuoteSqlText(const CString& text)
{
    CString inside = text;
    inside.Trim();
    BOOL keepDoubled = FALSE;
    if (inside.GetLength() >= 3 && inside[0] == '\'' && inside[inside.GetLength() - 1] == '\'') {
        inside = inside.Mid(1, inside.GetLength() - 2);
        keepDoubled = TRUE;
    }
    CString quoted = "'";
    for (int i = 0; i < inside.GetLength(); ++i) {
        if (inside[i] != '\'') {
            quoted += inside[i];
            continue;
        }
        quoted += "''";
        // Inside quotes the user typed, a doubled quote already stands for one. The second is
        // skipped so that the pair is not doubled again to four.
        if (keepDoubled && i + 1 < inside.GetLength() && inside[i + 1] == '\'')
            ++i;
    }
    return quoted + "'";
}

void CFilterGrid::SplitValueList(const CString& value, CStringArray& pieces)
{
    pieces.RemoveAll();
    CString piece;
    for (int i = 0; i <= value.GetLength(); ++i) {
        // One step past the end a comma is assumed, so the last piece is added by the same code as
        // the others. "= 5, 7" gives "5" and "7"; empty pieces are left out.
        const char c = i < value.GetLength() ? value[i] : ',';
        if (c == '=' || c == ',' || c == ' ' || c == '\t') {
            if (!piece.IsEmpty())
                pieces.Add(piece);
            piece.Empty();
        } else {
            piece += c;
        }
    }
}

// Rewrites one typed value in the form the statement needs and answers 1, or answers 0 if it
// cannot be read. A refusal leaves the caller's text unchanged, since the result is assigned only
// at the end. A field the model does not know passes unaltered. With bNotFirst the result starts
// with a comma, so list items can simply be appended.
int CFilterGrid::FormatSqlValue(int nOperands, WORD fieldId, CString& value, BOOL bNotFirst)
{
    const CMapField* pField = MapFieldOf(fieldId);
    if (!pField)
        return 1;
    if (value.GetLength() > 0 && value[0] == '#') {
        // Taken as written: only a plain value may pass (see GridToFilterExpr).
        value = value.Mid(1);
        return 1;
    }
    CString result = bNotFirst ? ", " : "";
    CString text = value;
    text.TrimLeft();
    const int type = pField->GetDataType();
    const FMT_TYPE format = static_cast<FMT_TYPE>(pField->GetFormatType());
    // A text range needs the hyphen between its bounds, not one within them. If the first bound is
    // quoted, its closing quote is found first: 'A-B'-C becomes 'A-B'-'C'.
    if (type == DV_TEXT && nOperands == 2) {
        int close = -1;
        if (text.GetLength() > 1 && text[0] == '\'') {
            for (int i = 1; i < text.GetLength(); ++i) {
                if (text[i] != '\'')
                    continue;
                // A doubled quote is a character of the text and does not close it, so both are
                // passed over.
                if (i + 1 < text.GetLength() && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                close = i;
                break;
            }
        }
        if (close > 0) {
            CString rest = text.Mid(close + 1);
            rest.TrimLeft();
            if (rest.IsEmpty() || rest[0] != '-')
                return 0;
            result += QuoteSqlText(text.Left(close + 1)) + "-" + QuoteSqlText(rest.Mid(1));
        } else {
            // The search starts at the second character, so a hyphen in front belongs to the first
            // bound. A-M becomes 'A'-'M'.
            const int hyphen = text.GetLength() > 1 ? text.Find('-', 1) : -1;
            if (hyphen < 0)
                return 0;
            result += QuoteSqlText(text.Left(hyphen)) + "-" + QuoteSqlText(text.Mid(hyphen + 1));
        }
    } else if (type == DV_TEXT && nOperands == 3) {
        // Splits a text list at commas, except those inside quotes. Oak, 'Elm, red', Ash becomes
        // 'Oak','Elm, red','Ash'.
        CString items;
        int i = 0;
        const int n = text.GetLength();
        while (i < n) {
            while (i < n && text[i] == ' ')
                ++i;
            if (i >= n)
                break;
            CString item;
            if (text[i] == '\'') {
                int j = i + 1;
                for (; j < n; ++j) {
                    if (text[j] != '\'')
                        continue;
                    if (j + 1 < n && text[j + 1] == '\'') {
                        ++j;
                        continue;
                    }
                    break;
                }
                // A quote that is never closed makes the whole list unreadable.
                if (j >= n)
                    return 0;
                item = text.Mid(i, j - i + 1);
                i = j + 1;
                while (i < n && text[i] == ' ')
                    ++i;
                // After a closing quote only a comma or the end may follow. Otherwise it would be
                // unclear where the item ends.
                if (i < n && text[i] != ',')
                    return 0;
                ++i;
            } else {
                int comma = text.Find(',', i);
                if (comma < 0)
                    comma = n;
                item = text.Mid(i, comma - i);
                i = comma + 1;
            }
            if (!items.IsEmpty())
                items += ",";
            items += QuoteSqlText(item);
        }
        items.TrimRight(',');
        result += items;
    } else if (type == DV_TEXT) {
        result += QuoteSqlText(text);
    } else if (type == DV_DATE) {
        COleDateTime date;
        text.Trim();
        // The word stands for today and is replaced by the date at the moment the filter is built,
        // so the condition holds a fixed day.
        if (text.CompareNoCase("SYSDATE") == 0)
            date = COleDateTime::GetCurrentTime();
        else if (!date.ParseDateTime(text, VAR_DATEVALUEONLY) || date.GetStatus() != COleDateTime::valid)
            return 0;  // a date that cannot be read would leave the comparison without a value
        // Writes the ODBC date escape, which does not depend on regional settings, for example
        // {d'2024-03-05'}.
        result += "{d" + date.Format("'%Y-%m-%d'") + "}";
    } else if (type == DV_SHORT || type == DV_LONG) {
        // The whole text is the number: "12abc" is no 12, and a number the column cannot hold
        // is no value of it.
        CString number = text;
        number.Trim();
        // The length limit keeps the number well within the range of strtoll, so the comparison
        // with the column's limits below is made on an exact value.
        if (!WholeNumber(number) || number.GetLength() > 12)
            return 0;
        const long long whole = std::strtoll(number, nullptr, 10);
        const long long limit = type == DV_SHORT ? 32767 : 2147483647;
        // The negative side reaches one further than the positive: a DV_SHORT takes -32768 but
        // neither 32768 nor -32769.
        if (whole > limit || whole < -limit - 1)
            return 0;
        result += number;
    } else if (type == DV_FLOAT || type == DV_DOUBLE || type == DV_DECIMAL) {
        // Thousands separators aside, the whole text is the number, and a finite one: "1e400"
        // is refused, not cut to its leading digits.
        CString run = text;
        run.Trim();
        run.Remove(',');
        // strtod would also read "inf", "nan" and hexadecimal forms. Restricting the characters
        // first excludes them, and blanks inside the number too.
        if (run.IsEmpty() || LeadingRun(run, "0123456789-+.eE").GetLength() != run.GetLength())
            return 0;
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an older error
        // would otherwise refuse a good number.
        errno = 0;
        const double number = std::strtod(run, &end);
        // The character test alone lets "1-2" through. strtod stops at the second sign there, and
        // the text left over shows that it is no single number.
        if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(number))
            return 0;
        CString written;
        if (type == DV_FLOAT) {
            float meters = 0.0f;
            // The user types in the field's display format while the condition is written in
            // metres. SqlToDisplayValue makes the opposite conversion.
            CDV::ConvertToMeters(static_cast<float>(number), format, meters);
            written.Format("%.6f", static_cast<double>(meters));
        } else {
            double meters = 0.0;
            CDV::ConvertToMeters(number, format, meters);
            written.Format("%1.9lf", meters);
        }
        result += written;
    } else if (type == DV_TIME) {
        // Hours and minutes, seconds optional, and nothing else: the time escape holds the
        // value alone.
        text.Trim();
        int hours = -1, minutes = -1, seconds = 0, used = 0;
        // %n records how many characters were read, which allows the test for leftover text below.
        // "7:05" fails this form, is read by the shorter one and becomes {t '07:05:00'}.
        if (std::sscanf(text, "%2d:%2d:%2d%n", &hours, &minutes, &seconds, &used) != 3) {
            // The failed first attempt may have written some of the numbers, so those the second
            // form does not set are put back to 0.
            seconds = 0;
            used = 0;
            if (std::sscanf(text, "%2d:%2d%n", &hours, &minutes, &used) != 2)
                return 0;
        }
        // "7:05pm" is refused because only 4 of its 6 characters were read.
        if (used != text.GetLength() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
            seconds > 59)
            return 0;
        CString written;
        written.Format("{t '%02d:%02d:%02d'}", hours, minutes, seconds);
        result += written;
    } else {
        return 0;  // no other type has a form its text could be written in
    }
    value = result;
    return 1;
}

// Finds the two bounds of a numeric or date range, formats each as a single value and joins them
// again. FALSE means that a bound is missing or unreadable, and the condition is then left unset.
BOOL CFilterGrid::FormatBetweenValue(WORD fieldId, const CString& value, CString& condition)
{
    CString left, right;
    // A stored range is cut at its keyword: "BETWEEN 5 AND 10" becomes "5,10" once the words and
    // blanks are gone.
    if (value.Find("BETWEEN") >= 0) {
        CString stored = value;
        stored.Replace("BETWEEN", "");
        stored.Replace("AND", ",");
        stored.Remove(' ');
        const int comma = stored.Find(',');
        left = comma < 0 ? stored : stored.Left(comma);
        right = comma < 0 ? CString() : stored.Mid(comma + 1);
    } else {
        // The separating "-" follows a digit, blanks between them allowed: the grid shows a
        // stored range as "x - y", which must read back as the same range.
        int lastNonBlank = -1;
        for (int i = 0; i < value.GetLength(); ++i) {
            // Requiring a digit before the hyphen keeps signs apart from the separator. In "-5--2"
            // the first hyphen has nothing before it, the second follows the 5 and separates, and
            // the third remains the sign of the right bound, giving -5 and -2. The exponent sign
            // in "1e-5" follows a letter and is passed over.
            if (value[i] == '-' && lastNonBlank >= 0 && std::isdigit(static_cast<unsigned char>(value[lastNonBlank]))) {
                left = value.Left(i);
                right = value.Mid(i + 1);
                break;
            }
            if (value[i] != ' ')
                lastNonBlank = i;
        }
    }
    left.Trim();
    right.Trim();
    if (left.IsEmpty() || right.IsEmpty())
        return FALSE;  // one bound is no range
    if (!FormatSqlValue(1, fieldId, left, FALSE) || !FormatSqlValue(1, fieldId, right, FALSE))
        return FALSE;
    left.Remove('=');
    right.Remove('=');
    if (left.IsEmpty() || right.IsEmpty())
        return FALSE;
    // Bounds 5 and 10 of a whole-number field give "5 - 10 ", the same hyphen form that
    // FilterExprToGrid takes apart.
    condition = left + " - " + right + " ";
    return TRUE;
}

// Adds one expression to the filter for each stored value of a listed field. It answers 1 on
// success, also when there is nothing to add, and 0 once a message about a bad value was shown.
// Fields handled before the bad one have then been added already. Only the maps are read, so
// StoreCellValues must run first to include what the cells show.
int CFilterGrid::GridToFilterExpr(CFilterExp& filter)
{
    if (!m_pCurrentCfg)
        return 1;
    const HL_TYPE level = static_cast<HL_TYPE>(m_pCurrentCfg->GetLevel());
    if (!HasValues())
        return 1;
    for (int i = 1; i < m_pCurrentCfg->GetFieldCount(); ++i) {
        const WORD fieldId = m_pCurrentCfg->GetFieldDef(i)->GetFieldId();
        // The map is searched directly because an entry with an empty value still counts when its
        // operator needs none.
        auto found = m_mapValues.find(fieldId);
        if (found == m_mapValues.end())
            continue;
        CString value = found->second;
        value.Trim();
        CString operatorName = GetFieldOperator(fieldId);
        // A value without an operator compares for equality: without one the value alone
        // would stand where the comparison belongs.
        if (operatorName.IsEmpty() && CSQLOperator::GetSize() > 0)
            operatorName = CSQLOperator::GetName("=");
        // The number of operands steers the formatting: 0 takes no value, 1 a single value and 2 a
        // range; a text field with 3 is read as a list.
        const int n = CSQLOperator::GetNoOperands(operatorName);
        const CMapField* pField = MapFieldOf(fieldId);
        const int type = pField ? pField->GetDataType() : DV_TEXT;
        // Outside text fields a comma means several values, which a comparison or range cannot
        // take. A range needs a hyphen after its first character, so "-5" alone is refused while
        // "1-5" goes on to the closer checks.
        if (((n == 1 || n == 2) && type != DV_TEXT && value.Find(',') >= 0) ||
            (n == 2 && (value.GetLength() < 2 || value.Find('-', 1) < 0)))
            return RefuseValue(kWrongNumberOfValues, operatorName);

        // Several ticked names of a text lookup are no one value either.
        if (n == 1 && IsLookupField(fieldId) && value.Find(',') >= 0)
            return RefuseValue(kWrongNumberOfValues, operatorName);

        CString condition;
        const BOOL numericOrDate = (type >= 2 && type <= 6) || type == DV_DECIMAL;
        // The condition stays empty and the operator alone is handed to the filter.
        if (n == 0) {
            condition.Empty();
        } else if (IsLookupField(fieldId)) {
            CString trimmed = value;
            trimmed.TrimLeft();
            // A value already written as an IN list is not formatted item by item again, but still
            // has to pass the plain-condition test below.
            if (trimmed.Find("IN (") >= 0) {
                condition = value;
            } else {
                int start = 0;
                for (int piece = 0; start <= value.GetLength(); ++piece) {
                    // The text after the last comma is an item too, so the length stands in for
                    // the missing comma and the loop ends on the next test. Whole-number ids
                    // "7,12" give "7, 12".
                    int comma = value.Find(',', start);
                    if (comma < 0)
                        comma = value.GetLength();
                    CString item = value.Mid(start, comma - start);
                    start = comma + 1;
                    item.Trim();
                    if (item.IsEmpty())
                        continue;
                    // A text lookup's ids are the character codes of its one-character codes.
                    if (IsTextLookup(fieldId) && WholeNumber(item))
                        item = CString(static_cast<char>(std::atoi(item)));
                    if (!FormatSqlValue(n, fieldId, item, !condition.IsEmpty()))
                        return RefuseValue(kIllegalValue, operatorName);
                    condition += item;
                }
            }
        } else if (numericOrDate && value.Find(',') >= 0) {
            // Comparisons and ranges with a comma were turned away above, so the pieces here are
            // list entries, each formatted as a single value.
            CStringArray pieces;
            SplitValueList(value, pieces);
            for (INT_PTR p = 0; p < pieces.GetSize(); ++p) {
                CString piece = pieces[p];
                if (!FormatSqlValue(1, fieldId, piece, FALSE))
                    return RefuseValue(kIllegalValue, operatorName);
                condition += piece + ",";
            }
            condition.Replace("= ", "");
            // Takes off the comma that follows the last piece: "1,2," becomes "1,2".
            condition = condition.Left(condition.GetLength() - 1);
            if (condition.IsEmpty())
                continue;
        } else if (numericOrDate) {
            if (n == 2) {
                if (!FormatBetweenValue(fieldId, value, condition))
                    return RefuseValue(kIllegalValue, operatorName);
            } else {
                condition = value;
                if (!FormatSqlValue(1, fieldId, condition, FALSE))
                    return RefuseValue(kIllegalValue, operatorName);
            }
        } else {
            condition = value;
            if (!FormatSqlValue(n, fieldId, condition, FALSE))
                return RefuseValue(kIllegalValue, operatorName);
        }
        // Whatever was typed (a value taken as written among it) enters the statement only
        // as values.
        if (!CSavedFilter::IsPlainCondition(condition))
            return RefuseValue(kIllegalValue, operatorName);
        filter.AddFieldExpression(CFieldIdConv::AppField2MapField(fieldId, level, 0), level, condition,
                                  operatorName);
    }
    return 1;
}

// Turns a value of a condition into the text a user would type, converting metres to the field's
// format. A type without a case here gives back its trimmed text, and an unknown field the value
// unchanged.
CString CFilterGrid::SqlToDisplayValue(WORD fieldId, const CString& value)
{
    const CMapField* pField = MapFieldOf(fieldId);
    if (!pField)
        return value;
    CString text = value;
    text.Trim();
    const FMT_TYPE format = static_cast<FMT_TYPE>(pField->GetFormatType());
    switch (pField->GetDataType()) {
    case DV_FLOAT: {
        float shown = 0.0f;
        CDV::ConvertFromMeters(static_cast<float>(std::atof(text)), format, shown);
        CString written;
        written.Format("%.6f", static_cast<double>(shown));
        return TrimZeros(written);
    }
    case DV_DOUBLE:
    case DV_DECIMAL: {
        double shown = 0.0;
        CDV::ConvertFromMeters(std::atof(text), format, shown);
        // The value is typed again into the same cell: no currency or percent sign that the
        // typed form would not read.
        const int decimals = pField->GetDecimals();
        CString written;
        // Decimals outside 0 to 9 fall back to three places. With two decimals 12.5 is written as
        // "12.50" and then shown as "12.5".
        if (decimals >= 0 && decimals <= 9)
            written.Format("%1.*f", decimals, shown);
        else
            written.Format("%1.3f", shown);
        return decimals > 0 ? TrimZeros(written) : written;
    }
    case DV_DATE: {
        int y = 0, m = 0, d = 0;
        const int start = text.Find('\'');
        // The separators are skipped whatever they are, so '2024-03-05' and '2024/03/05' both
        // work. The second form comes from FilterExprToGrid. A text without a quote or three
        // numbers is shown as it stands.
        if (start < 0 || std::sscanf(text.Mid(start + 1), "%d%*c%d%*c%d", &y, &m, &d) != 3)
            return text;
        COleDateTime date(y, m, d, 0, 0, 0);
        return date.GetStatus() == COleDateTime::valid ? date.Format(VAR_DATEVALUEONLY) : text;
    }
    default: return text;
    }
}

// Loads a filter's expressions into the value and operator maps, replacing entries of the same
// fields and leaving the others alone. The cells do not change until LoadData2 runs. Expressions
// on fields the model does not know are skipped.
void CFilterGrid::FilterExprToGrid(const CFilterExp& filter)
{
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = static_cast<HL_TYPE>(0);
    CString value, operatorName;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, operatorName); more;
         more = filter.GetNextFieldExp(pos, field, level, value, operatorName)) {
        const CMapField* pField = MapFieldOf(field);
        if (!pField)
            continue;
        const int type = pField->GetDataType();
        CString text = value;
        const CString symbol = CSQLOperator::GetSymbol(operatorName);
        if (type == DV_DATE) {
            // Inside the date literals "/" so that the range's "-" is the only one.
            BOOL inBraces = FALSE;
            for (int i = 0; i < text.GetLength(); ++i) {
                if (text[i] == '{')
                    inBraces = TRUE;
                else if (text[i] == '}')
                    inBraces = FALSE;
                else if (inBraces && text[i] == '-')
                    text.SetAt(i, '/');
            }
        }
        // These texts are conditions in themselves, so they bypass the conversions, which would
        // take their letters for codes or numbers.
        const BOOL valueLess = text.CompareNoCase("IS NULL") == 0 || text.CompareNoCase("IS NOT NULL") == 0;
        if (!valueLess && IsTextLookup(field)) {
            // The one-character codes back as the ids the check list holds.
            text.Replace("IN ( ", "");
            text.Replace(" )", "");
            CString codes;
            // "IN ( 'A','B' )" has lost its frame by now. Letters become their codes and quotes
            // become blanks, giving " 65 , 66 ", which CheckIds can split because it accepts
            // blanks as well as commas.
            for (int i = 0; i < text.GetLength(); ++i) {
                const char c = text[i];
                if (std::isalpha(static_cast<unsigned char>(c))) {
                    CString code;
                    code.Format("%d", static_cast<unsigned char>(c));
                    codes += code;
                } else {
                    codes += c == '\'' ? ' ' : c;
                }
            }
            text = StripOperatorChars(codes);
        } else if (!valueLess && (type == 3 || type == 4 || type == 5 || type == 6 || type == 11)) {
            if (symbol == "BETWEEN") {
                // Starting at the second character passes over the sign of a negative first bound:
                // "-5 - 10" is divided at the later hyphen, and both halves are converted on their
                // own.
                const int hyphen = text.GetLength() > 1 ? text.Find('-', 1) : -1;
                if (hyphen > 0)
                    text = SqlToDisplayValue(field, text.Left(hyphen)) + " - " +
                           SqlToDisplayValue(field, text.Mid(hyphen + 1));
            } else if (symbol == "IN") {
                text.Replace("IN ( ", "");
                text.Replace(" )", "");
                CString items;
                int start = 0;
                // Each item is converted separately, as a conversion reads only one number or
                // date. The loop also takes the item after the last comma and then ends.
                while (start <= text.GetLength()) {
                    int comma = text.Find(',', start);
                    if (comma < 0)
                        comma = text.GetLength();
                    if (!items.IsEmpty())
                        items += ",";
                    items += SqlToDisplayValue(field, text.Mid(start, comma - start));
                    start = comma + 1;
                }
                text = items;
            } else {
                text = SqlToDisplayValue(field, text);
            }
        }
        SetFieldValue(field, text.Trim());
        SetFieldOperator(field, operatorName);
    }
}

// Chooses the first row that is not hidden and does nothing when there is none.
void CFilterGrid::SetFocusToFirstValueCell()
{
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        if (IsRowHidden(row))
            continue;
        // The focus is taken before the cell is set, because activating the grid can move the
        // current cell by itself. The call that follows then has the last word.
        SetFocus();
        SetCurrentCell(row, ColValue);
        return;
    }
}

// Returns to the field that was current when the grid was last left, wherever its row is now. If
// that field is gone or hidden, or none was remembered, the first visible value cell is used.
void CFilterGrid::SetFocusToValueCell()
{
    const ROWCOL rows = GetRowCount();
    if (m_nLastFieldId && GetColCount() == ColValue) {
        for (ROWCOL row = 1; row <= rows; ++row) {
            if (!IsRowHidden(row) && FieldIdOfRow(row) == m_nLastFieldId) {
                SetFocus();
                SetCurrentCell(row, m_nLastCol ? m_nLastCol : static_cast<ROWCOL>(ColValue));
                return;
            }
        }
    }
    SetFocusToFirstValueCell();
}
