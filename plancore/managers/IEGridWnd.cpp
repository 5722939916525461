/*
 * Shows the fields of one item as a two-column grid, titles in column 0 and values in column 1,
 * and gathers typed values in a change request. The layout in m_pGridCfg gives the rows: grid row
 * i belongs to field definition i, so definition 0 has no row of its own. SetupGrid builds rows,
 * titles and controls, PopulateGrid then fills in the values, StoreCellValue carries an edit into
 * the request, and ApplyChanges hands the request to the document. A read-only grid reads its
 * values from the cell, an editable one from the request. After a change of layout SetupGrid has
 * to run before PopulateGrid, since it also resets the row cache and m_bRowsStyled.
 */
#include "managers/IEGridWnd.h"
#include "managers/ImageEditControl.h"
#include "managers/ItemEditor.h"
#include "managers/PogListGrid.h"
#include "layoutdlgs/ScanMgr.h"
#include "viewcfg/EditFieldsDlg.h"

#include "GridCfg.h"

#include "FieldIdConv.h"
#include "FldList.h"
#include "MapField.h"
#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "NumericEditControl.h"
#include "Request.h"
#include "shell/RivletApp.h"

#include "AppOptions.h"
#include "CellControls.h"
#include "DV.h"
#include "GXComboBoxWnd.h"
#include "GXEditControl.h"
#include "GXSelfDeletingGrids.h"
#include "GXStylesMap.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <algorithm>
#include <cctype>
#include <memory>

IMPLEMENT_DYNAMIC(CIEGridWnd, CGXGridWnd)

BEGIN_MESSAGE_MAP(CIEGridWnd, CGXGridWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// OnGridInitialUpdate registers controls under these two ids and the cell styles name them, so
// both sides have to use the same constants.
constexpr WORD kLookupControl = 51699;
constexpr WORD kImageControl = 20011;
constexpr UINT kLookupWindowId = 12001;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr unsigned char kPoundSign = 0xA3;
constexpr UINT kItemEditCommand = 55128;

// Null when the application offers no model services or the lookup gives nothing; callers test the
// result before using it.
const CMapField* IEMapField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

bool IsImageField(WORD fieldId) { return IsImageAppField(CFieldIdConv::MapField2AppField(fieldId)); }
bool IsColorField(WORD fieldId) { return CFieldIdConv::MapField2AppField(fieldId) == kColorAppField; }

char CurrencySymbol()
{
    // An application object of another class, or none at all, makes the cast null and the dollar
    // sign the fallback.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->m_chCurrencySymbol : '$';
}

// The value part of a numeric cell: format, length and decimals for the numeric editor.
CGXStyle& NumericAttributes(CGXStyle& style, const CMapField& field)
{
    // Shared by SetupGrid and ShowValue, so a numeric cell gets the same attributes from both. The
    // attribute ids are the ones OnGridInitialUpdate adds to the styles map.
    return style.SetHorizontalAlignment(DT_RIGHT)
        .SetUserAttribute(IDS_UA_NUMFORMAT,
                          CIEGridWnd::GetNumericFormat(field.GetDecimals(), field.GetFormatType(), CurrencySymbol()))
        .SetUserAttribute(IDS_UA_FIELDLENGTH, static_cast<LONG>(field.GetLength()))
        .SetUserAttribute(IDS_UA_DECIMALS, static_cast<LONG>(field.GetDecimals()));
}

// A request item's old cell and the new values typed for it.
struct IEPendingItem {
    // The cell is only pointed to, not owned. The values are separate CDV objects, so they are
    // still there after the request's own items have been cleared.
    const CCubeCell* pCell;
    std::vector<std::pair<WORD, CDV>> values;
};

std::vector<IEPendingItem> IEPendingItems(const CRequest& request)
{
    std::vector<IEPendingItem> items;
    for (int i = 0; i < request.GetCount(); ++i) {
        IEPendingItem item{request.GetOldCell(i), {}};
        // The walk over an item's new fields restarts for each item; a field id of 0 ends it.
        POSITION pos = nullptr;
        for (WORD field = request.GetFirstNewFieldId(i, pos); field; field = request.GetNextNewFieldId(i, pos)) {
            CDV value;
            if (request.GetNewValue(i, field, &value))
                item.values.emplace_back(field, value);
        }
        // Items without values are kept as well, so an entry's index here equals its index in the
        // request. Dropping them is left to IERefill.
        items.push_back(std::move(item));
    }
    return items;
}

// The request emptied (its root container kept) and refilled with change items of the cells
// and their values, those without values left out except the current cell's; the index of
// the current cell's item (-1 when it has none).
int IERefill(CRequest& request, const std::vector<IEPendingItem>& items, const CCubeCell* pCurrent)
{
    // Read before ClearItems and set again right after it, so the container does not depend on
    // what clearing does to the request.
    const CCubeCell* pRoot = request.GetRootContainer();
    request.ClearItems();
    request.SetRootContainer(pRoot);
    // Example: with A holding no values, B the current cell holding none and C holding one, A is
    // dropped and B and C are appended in that order. The result is the index AppendChangeItem
    // gave B. Indices from before the call no longer hold, so callers have to take over the
    // returned one.
    int current = -1;
    for (const IEPendingItem& item : items) {
        if (!item.pCell || (item.values.empty() && item.pCell != pCurrent))
            continue;
        const int index = request.AppendChangeItem(item.pCell);
        if (item.pCell == pCurrent)
            current = index;
        for (const auto& [field, value] : item.values) {
            // The pending items are const here; SetNewValue works on a copy, so they cannot change
            // through its pointer.
            CDV copy = value;
            request.SetNewValue(index, field, &copy);
        }
    }
    return current;
}

// Takes the text by value because the trimming works in place, which leaves the caller's string,
// often a lookup table entry, as it was.
CString TrimmedLeft(CString text)
{
    CGridCfg::TrimLeftNonAlpha(text);
    return text;
}

}  // namespace

CIEGridWnd::CIEGridWnd() = default;

// Only stores its arguments. The layout is not drawn until OnGridInitialUpdate, because SetupGrid
// and PopulateGrid return early while there is no window. The layout, editor and scan manager are
// not deleted by the grid.
CIEGridWnd::CIEGridWnd(CItemEditor* pItemEditor, CGridCfg* pCfg, int bReadOnly, CScanMgr* pScanMgr, int bPrompt)
    : m_pScanMgr(pScanMgr), m_pItemEditor(pItemEditor), m_pGridCfg(pCfg), m_bReadOnly(bReadOnly),
      m_bPromptOnMasterChanges(bPrompt), m_bMetric(CAppOptions::Metric())
{
}

CIEGridWnd::~CIEGridWnd()
{
    if (m_bOwnsRequest)
        delete m_pRequest;
}

LPCTSTR CIEGridWnd::RegisterClass()
{
    return GXRegisterGridClass(IEGRID_WNDCLASS, AfxGetInstanceHandle(), GXSelfCreatingGridProc<CIEGridWnd>);
}

void CIEGridWnd::PostNcDestroy()
{
    // Deletes the object only if it was listed as self-deleting; a grid owned by other code has to
    // outlive its window. Nothing may touch members after the delete.
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}

int CIEGridWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CGXGridWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialize();
    return 0;
}

UINT CIEGridWnd::OnGetDlgCode()
{
    // Tab and Enter stay in the grid on a dialog.
    return CGXGridWnd::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

void CIEGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CGXGridWnd::OnSize(nType, cx, cy);
    // A size message can arrive before OnGridInitialUpdate has set the column count, and then
    // there is no value column to fit.
    if (GetColCount() < 1)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    // The value column takes what the title column leaves: a client width of 300 with titles 120
    // wide gives 180. With a width of 100 and titles 130 wide the rest is -30, so both columns get
    // 50 and the values stay visible.
    const int rest = width - CGXGridWnd::GetColWidth(0);
    if (rest < 1) {
        SetColWidth(0, 1, width / 2);
        return;
    }
    SetColWidth(1, 1, rest);
}

void CIEGridWnd::OnGridInitialUpdate()
{
    EnableIntelliMouse(TRUE);
    CGXGridWnd::OnGridInitialUpdate();
    SetColCount(1);
    // The controls are registered before SetupGrid runs at the end of this method, since its
    // styles refer to them by id.
    RegisterControl(GX_IDS_CTRL_NUMERICEDIT, new CNumericEditControl(this, GX_IDS_CTRL_NUMERICEDIT));
    RegisterControl(kImageControl, new CImageEditControl(this, kImageControl));
    RegisterControl(IDS_CTRL_COLORBOX, new CColorBoxControl(static_cast<CGXGridCore*>(this)));
    auto* pCombo = new CGXComboBoxWnd(this);
    pCombo->Create(WS_VSCROLL | CBS_DROPDOWNLIST, kLookupWindowId);
    pCombo->m_bWantArrowKeys = TRUE;
    RegisterControl(kLookupControl, pCombo);
    RegisterControl(GX_IDS_CTRL_MASKEDIT, new CGXMaskControl(this, GX_IDS_CTRL_MASKEDIT));
    if (CGXStylesMap* pStyles = GetParam()->GetStylesMap()) {
        pStyles->AddUserAttribute(IDS_UA_NUMFORMAT);
        pStyles->AddUserAttribute(IDS_UA_FIELDLENGTH);
        pStyles->AddUserAttribute(IDS_UA_DECIMALS);
    }
    SetScrollBarMode(SB_VERT, GX_SCROLLBAR_AUTOMATIC, FALSE);
    GetParam()->EnableSelection(GX_SELFULL);
    // A dropped row selection ends in OnSelDragRowsDrop, which moves the field definitions along
    // with the rows.
    GetParam()->EnableMoveRows(TRUE);
    ChangeStandardStyle(CGXStyle().SetInterior(kWhite), gxOverride, GX_UPDATENOW);
    // A layout given to the constructor is first built here, where the window exists. Without one
    // the grid stays empty until a later call supplies it.
    if (m_pGridCfg) {
        SetupGrid();
        PopulateGrid();
    }
}

// Builds a printf format. Type 16 with 2 decimals and '$' gives "$%1.2f"; type 4 with 1 decimal
// gives "%1.1f%%", which prints a single percent sign after the number. Decimals outside 0 to 9
// fall back to 3.
CString CIEGridWnd::GetNumericFormat(int nDecimals, int formatType, char currencySymbol)
{
    CString format;
    if (formatType == 3 || (formatType >= 16 && formatType <= 18)) {
        format += currencySymbol;
        // Where char is signed, 0xA3 is held as a negative number and would not equal the constant
        // without the cast.
        if (static_cast<unsigned char>(currencySymbol) == kPoundSign)
            format += ' ';
    }
    CString number;
    number.Format("%%1.%df", nDecimals >= 0 && nDecimals <= 9 ? nDecimals : 3);
    format += number;
    if (formatType == 4 || formatType == 20)
        format += "%%";
    return format;
}

CString CIEGridWnd::GetUnitSuffix(int format, BOOL bMetric)
{
    return CDV::GetUnitText(static_cast<FMT_TYPE>(format), bMetric);
}

// Rebuilds rows and titles only; the values appear with the next PopulateGrid.
void CIEGridWnd::SetCurrentCfg(CGridCfg* pCfg)
{
    m_pGridCfg = pCfg;
    SetupGrid();
}

void CIEGridWnd::SetRequest(CRequest* pRequest, CGridCfg* pCfg)
{
    // A null layout means that the present one is kept.
    if (pCfg && pCfg != m_pGridCfg)
        SetCurrentCfg(pCfg);
    // Has to come before the delete below: handing the grid its own request again would otherwise
    // destroy the request it goes on using.
    if (pRequest == m_pRequest)
        return;
    // Only a request the grid made itself is its to delete; a handed-in one stays its giver's.
    if (m_bOwnsRequest)
        delete m_pRequest;
    m_pRequest = pRequest;
    m_bOwnsRequest = false;
    // The old index counted items of the previous request.
    m_nCurrentItem = 0;
    PopulateGrid();
}

BOOL CIEGridWnd::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    // Read-only and editable cells carry different styles, so the next PopulateGrid has to write
    // them again and not just the texts.
    m_bRowsStyled = false;
    // A shown cell's values are edited in a fresh request from now on.
    if (m_pCell)
        CreateChangeRequest();
    return CGXGridWnd::SetReadOnly(bReadOnly);
}

int CIEGridWnd::IsRequestEmpty() const
{
    if (!m_pRequest || m_pRequest->GetCount() == 0)
        return 1;
    POSITION pos = nullptr;
    return m_pRequest->GetFirstNewFieldId(0, pos) ? 0 : 1;
}

// Needs a layout, which both callers check first. The old font is selected back before the local
// one is destroyed, because GDI must not lose a font that is still selected in a device context.
TEXTMETRIC CIEGridWnd::GridFontMetrics(CDC& dc) const
{
    CFont font;
    font.CreateFontIndirect(&m_pGridCfg->GetFont());
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    return tm;
}

void CIEGridWnd::SetRowHeights()
{
    if (!m_pGridCfg)
        return;
    CClientDC dc(this);
    const TEXTMETRIC tm = GridFontMetrics(dc);
    // Example: a font 16 high with no external leading gives lines of 20 and a header row of 60.
    const int line = static_cast<int>(tm.tmHeight + tm.tmExternalLeading + 4);
    SetRowHeight(0, 0, 3 * line);
    if (GetRowCount() >= 1)
        SetRowHeight(1, GetRowCount(), line);
}

// Caches the map field of each row. An entry counts only while its field id matches, so a row that
// now holds another definition is looked up again, and so is one whose earlier lookup gave null.
const CMapField* CIEGridWnd::RowField(int row, WORD fieldId)
{
    const auto at = static_cast<size_t>(row);
    if (at >= m_rowFields.size())
        m_rowFields.resize(at + 1, {0, nullptr});
    auto& [cachedId, pField] = m_rowFields[at];
    if (cachedId != fieldId || !pField) {
        cachedId = fieldId;
        pField = IEMapField(fieldId);
    }
    return pField;
}

void CIEGridWnd::SetupGrid()
{
    m_bRowsStyled = false;
    m_rowFields.clear();
    if (!m_pGridCfg || !GetSafeHwnd())
        return;
    SetZoom(100);
    m_bMetric = CAppOptions::Metric();
    const BOOL bReadOnly = m_bReadOnly;
    const BOOL bLock = IsLockReadOnly();
    // The base method is called by name because the override would change m_bReadOnly and start a
    // new change request. Read-only and its lock are lifted so that the grid can write its own
    // cells, and are put back at the end.
    CGXGridWnd::SetReadOnly(FALSE);
    LockReadOnly(FALSE);
    const BOOL bOldLock = LockUpdate(TRUE);
    // Going through zero rows drops the old rows before the new ones are made. Six definitions
    // give rows 1 to 5; the lower bound of 0 keeps an empty layout from turning -1 into a huge
    // unsigned row count.
    SetRowCount(0);
    const int count = m_pGridCfg->GetFieldCount();
    SetRowCount(static_cast<ROWCOL>(std::max(count - 1, 0)));
    const CGXFont font(m_pGridCfg->GetFont());
    CClientDC dc(this);
    CFont dcFont;
    // The layout's font is selected into the device context so that the titles are measured as
    // they will be drawn.
    dcFont.CreateFontIndirect(&m_pGridCfg->GetFont());
    CFont* pOld = dc.SelectObject(&dcFont);
    int widest = 0;
    for (int i = 1; i < count; ++i) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        const auto row = static_cast<ROWCOL>(i);
        // A hidden field still keeps its row, because row numbers and definition indices have to
        // stay equal.
        if (!pDef->GetFieldShow()) {
            HideRows(row, row, TRUE);
            continue;
        }
        CString title = pDef->GetFieldTitle();
        const CString suffix = GetUnitSuffix(pDef->GetFieldFormat(), CAppOptions::Metric());
        if (!suffix.IsEmpty())
            title += " " + suffix;
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(title).cx));
        SetValueRange(CGXRange(row, 0), title);
        const CMapField* pField = IEMapField(pDef->GetFieldId());
        // A field unknown to the model keeps its title but gets no control; ShowValue skips it
        // too.
        if (!pField)
            continue;
        CGXStyle style;
        const BOOL bEditable = pField->IsEditable();
        // Lookup is tested first because such a field stores a numeric key: the numeric test
        // further down could claim it and show the key in place of its text.
        if (pField->GetLookupFieldId() != 0) {
            // The choices come from the definition: read them when no grid has yet.
            if (CFieldDef* pLookupDef = m_pGridCfg->GetFieldDef(i); pLookupDef->GetLookupMap().empty())
                LoadFieldLookup(*pLookupDef, *pField);
            style.SetControl(kLookupControl).SetReadOnly(!bEditable);
        } else if (IsImageField(pDef->GetFieldId())) {
            // Image and line-shape names are edited as text and shown as their pictures.
            style.SetHorizontalAlignment(DT_LEFT).SetControl(kImageControl).SetReadOnly(!bEditable);
        } else if (CDV::IsNumericType(pField->GetDataType())) {
            if (bEditable)
                NumericAttributes(style.SetControl(GX_IDS_CTRL_NUMERICEDIT), *pField);
            else
                style.SetHorizontalAlignment(DT_RIGHT).SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
        } else if (bEditable) {
            style.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(static_cast<WORD>(pField->GetLength()));
        } else {
            style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
        }
        SetStyleRange(CGXRange(row, 1), style);
    }
    // The font is declared after the device context and so is destroyed before it; it has to be
    // deselected by then.
    dc.SelectObject(pOld);
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetStyleRange(CGXRange(0, 0, GetRowCount(), GetColCount()), CGXStyle().SetFont(font));
    SetRowHeights();
    // Twelve pixels of margin: a widest title of 108 gives a column of 120. Hidden rows were
    // skipped above and do not count towards the width.
    if (widest > 0)
        SetColWidth(0, 0, widest + 12);
    LockUpdate(bOldLock);
    Redraw();
    LockReadOnly(bLock);
    // Comes after the last write to the cells, again through the base method so that the pending
    // request is left alone.
    if (bReadOnly)
        CGXGridWnd::SetReadOnly(TRUE);
}

// A new value wins over the old one. If the field is marked as new but its value cannot be read,
// the result is FALSE and the old value is not used instead. An item index past the end, as in an
// emptied request, also gives FALSE.
BOOL CIEGridWnd::CurrentValue(WORD fieldId, CDV& value, BOOL bNewOnly) const
{
    if (!m_pRequest || m_nCurrentItem >= m_pRequest->GetCount())
        return FALSE;
    if (m_pRequest->HasNewField(m_nCurrentItem, fieldId))
        return m_pRequest->GetNewValue(m_nCurrentItem, fieldId, &value) != 0;
    return !bNewOnly && m_pRequest->GetOldValue(m_nCurrentItem, fieldId, &value) != 0;
}

// Builds the newline-separated choices and, in the same order, the keys behind them. From 1
// "Shelf", 2 empty and 3 "bar" come the list "bar", "Shelf" and the keys 3, 1. StoreCellValue
// turns a chosen text back into its key by position, so list and keys must be built together.
CString CIEGridWnd::BuildChoiceList(WORD fieldId, const std::map<long, CString>& lookup)
{
    std::vector<std::pair<CString, long>> entries;
    for (const auto& [key, text] : lookup)
        if (!text.IsEmpty())
            entries.emplace_back(text, key);
    // The map runs in rising key order and the sort is stable, so texts that differ only in case
    // keep that order. Trimming happens afterwards, so leading characters that it removes still
    // count for the sorting.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
    CString list;
    std::vector<long>& keys = m_choiceKeys[fieldId];
    keys.clear();
    for (const auto& [text, key] : entries) {
        list += TrimmedLeft(text) + "\n";
        keys.push_back(key);
    }
    return list;
}

// With bStyle the control, colours and read-only mark are written along with the text; without it
// only the text is, except for lookups. A value that is null or not found shows as an empty cell.
void CIEGridWnd::ShowValue(int i, BOOL bStyle)
{
    CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
    const CMapField* pField = RowField(i, pDef->GetFieldId());
    const auto row = static_cast<ROWCOL>(i);
    if (!pField)
        return;
    CDV value(static_cast<DV_TYPE>(pField->GetDataType()));
    // A read-only grid shows the cell's values, an editable one the request's.
    BOOL bFound = FALSE;
    if (m_bReadOnly && m_pCell)
        bFound = m_pCell->GetValue(pDef->GetFieldId(), &value, 0, HL_NONE, m_pItemEditor);
    else if (!m_bReadOnly)
        bFound = CurrentValue(pDef->GetFieldId(), value, FALSE);
    // A read-only grid is read-only as a whole; its cells are not marked one by one. In the
    // item editor the cell says which of its fields cannot change.
    BOOL bReadOnly = !m_bReadOnly && !pField->IsEditable();
    // Here the cell's answer replaces the map field's own one, not adds to it.
    if (!m_bReadOnly && m_pItemEditor && m_pCell)
        bReadOnly = m_pCell->IsFieldReadOnly(pField);
    CString text;
    const bool isLookup = pField->GetLookupFieldId() != 0;
    if (isLookup && bFound && !value.IsNull()) {
        long key = 0;
        auto& lookup = pDef->GetLookupMap();
        if (value.GetNum(&key)) {
            auto it = lookup.find(key);
            // A key missing from the table is shown as the raw value, so unknown data stays
            // visible.
            text = it != lookup.end() ? it->second : value.GetText();
        }
    } else if (bFound && !value.IsNull()) {
        if (CDV::IsNumericType(pField->GetDataType()) && pField->GetDataType() > 3)
            value.GetFormatedText(text, static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        else
            value.GetText(text, static_cast<FMT_TYPE>(pField->GetFormatType()), 3);
    }
    // What is set here is merged into the cell's present style. An image row adds only its value
    // and so keeps the control it got from SetupGrid.
    CGXStyle style;
    if (isLookup) {
        CString display = TrimmedLeft(text);
        // A row that cannot be edited needs just its own text as a choice. BuildChoiceList is
        // skipped for it, which leaves m_choiceKeys untouched.
        const CString choices = (m_bReadOnly || bReadOnly) ? display + "\n" : BuildChoiceList(pDef->GetFieldId(), pDef->GetLookupMap());
        style.SetChoiceList(choices).SetInterior(bReadOnly ? kGrey : kWhite).SetReadOnly(bReadOnly);
        text = display;
    } else if (IsColorField(pDef->GetFieldId())) {
        // The colour is passed to its control as a decimal number, so RGB(255, 0, 0) becomes 255.
        // A missing colour leaves the text empty, which keeps it apart from black, shown as 0.
        long colour = 0;
        text.Empty();
        if (bFound && !value.IsNull() && value.GetNum(&colour))
            text.Format("%ld", colour);
        style.SetControl(IDS_CTRL_COLORBOX).SetInterior(bReadOnly ? kGrey : kWhite).SetReadOnly(bReadOnly);
    } else if (CDV::IsNumericType(pField->GetDataType())) {
        if (bStyle) {
            if (bReadOnly)
                style.SetHorizontalAlignment(DT_RIGHT).SetControl(GX_IDS_CTRL_STATIC).SetInterior(kGrey).SetReadOnly(TRUE);
            else
                NumericAttributes(style.SetControl(GX_IDS_CTRL_NUMERICEDIT), *pField).SetInterior(kWhite).SetReadOnly(FALSE);
        }
    } else if (bStyle && !IsImageField(pDef->GetFieldId())) {
        if (bReadOnly)
            style.SetControl(GX_IDS_CTRL_STATIC).SetInterior(kGrey).SetReadOnly(TRUE);
        else
            style.SetControl(GX_IDS_CTRL_EDIT)
                .SetMaxLength(static_cast<WORD>(pField->GetLength()))
                .SetInterior(kWhite)
                .SetReadOnly(FALSE);
    }
    text.TrimRight();
    // A row whose control is set takes the text alone; a lookup's choices follow its value.
    if (!bStyle && !isLookup) {
        SetValueRange(CGXRange(row, 1), text);
        return;
    }
    style.SetValue(text);
    SetStyleRange(CGXRange(row, 1), style);
}

void CIEGridWnd::PopulateGrid()
{
    if (!m_pGridCfg || !GetSafeHwnd())
        return;
    const BOOL bLock = IsLockReadOnly();
    LockReadOnly(FALSE);
    if (m_pCell || m_pRequest) {
        const BOOL bOldLock = LockUpdate(TRUE);
        // The layout may have gained definitions since the rows were made. With 8 definitions and
        // 5 rows the limit is 6, so the loop ends at row 5.
        const int count = std::min<int>(m_pGridCfg->GetFieldCount(), static_cast<int>(GetRowCount()) + 1);
        for (int i = 1; i < count; ++i) {
            if (!m_pGridCfg->GetFieldDef(i)->GetFieldShow()) {
                HideRows(static_cast<ROWCOL>(i), static_cast<ROWCOL>(i), TRUE);
                continue;
            }
            ShowValue(i, !m_bRowsStyled);
        }
        // Only a read-only grid may skip the styles next time. In an editable one the read-only
        // marks can differ from cell to cell, so they are written on every pass.
        m_bRowsStyled = m_bReadOnly != 0;
        // The layout's font stays from SetupGrid: the values merge into the cells' styles.
        LockUpdate(bOldLock);
        Redraw();
    }
    LockReadOnly(bLock);
    if (GetRowCount() > 0) {
        const BOOL bOldLock = LockUpdate(TRUE);
        // Updates are locked around the move, which also suppresses its drawing.
        SetCurrentCell(1, 1, GX_SCROLLINVIEW | GX_NOREDRAW);
        LockUpdate(bOldLock);
    }
    // Ready for typing; a grid that only shows cells leaves the focus where the user browses.
    if (!m_bReadOnly)
        SetFocus();
}

void CIEGridWnd::RefreshRow(ROWCOL nRow)
{
    if (m_bReadOnly || !m_pRequest || m_pRequest->GetCount() == 0 || !m_pGridCfg)
        return;
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(nRow));
    // Only a field with a pending new value is written again; other rows are left as they are.
    if (!pDef || nRow == 0 || !m_pRequest->HasNewField(m_nCurrentItem, pDef->GetFieldId()))
        return;
    const BOOL bLock = IsLockReadOnly();
    LockReadOnly(FALSE);
    const BOOL bOldLock = LockUpdate(TRUE);
    ShowValue(static_cast<int>(nRow), FALSE);
    LockUpdate(bOldLock);
    LockReadOnly(bLock);
    RedrawRowCol(CGXRange(nRow, 1));
}

void CIEGridWnd::RestoreOldValue(ROWCOL nRow, const CFieldDef& def, const CMapField& field)
{
    CDV old(static_cast<DV_TYPE>(field.GetDataType()));
    CString text;
    if (m_pRequest && m_pRequest->GetOldValue(m_nCurrentItem, def.GetFieldId(), &old) && !old.IsNull()) {
        long key = 0;
        const auto& lookup = def.GetLookupMap();
        // For a lookup field the old key is translated to its text; a key without an entry, like a
        // plain field, falls back to the value's own text.
        auto it = field.GetLookupFieldId() != 0 && old.GetNum(&key) ? lookup.find(key) : lookup.end();
        text = it != lookup.end() ? TrimmedLeft(it->second) : old.GetText();
    }
    const BOOL bStore = m_bStoreOnValidate;
    // Switched off because SetControlTextRowCol would otherwise store the restored text as a new
    // value, and so could ask the user again. The earlier setting is put back afterwards, as the
    // caller may already have turned it off.
    m_bStoreOnValidate = 0;
    SetControlTextRowCol(nRow, 1, text);
    // The cell being edited keeps what its editor holds: it gets the old text too.
    if (CGXControl* pControl = GetControl(nRow, 1); pControl && IsCurrentCell(nRow, 1) && pControl->IsActive())
        pControl->SetCurrentText(text);
    m_bStoreOnValidate = bStore;
}

// Checks the text, turns it into a value and writes it to the matching request item. The text
// comes from pText if given, else from the editor of the current cell, else from the cell. The
// result is 1 on every path, so it does not tell whether anything was stored.
int CIEGridWnd::StoreCellValue(ROWCOL nRow, ROWCOL nCol, const CString* pText)
{
    if (!m_pGridCfg || nCol != 1 || nRow == 0)
        return 1;
    CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(nRow));
    const CMapField* pField = pDef ? IEMapField(pDef->GetFieldId()) : nullptr;
    if (!pField || !pField->IsEditable())
        return 1;
    CString text;
    if (pText)
        text = *pText;
    else if (CGXControl* pControl = GetControl(nRow, nCol); pControl && IsCurrentCell(nRow, nCol))
        pControl->GetCurrentText(text);
    else
        text = GetValueRowCol(nRow, nCol);
    if (text == "<NULL>")
        text.Empty();
    const WORD fieldId = pDef->GetFieldId();
    const int app = CFieldIdConv::MapField2AppField(fieldId);
    const bool sectionField = pField->GetLevel() == 7 && pField->GetEntity() == 0x2;
    // A confirmation is asked only when the item's old value of the field mapped from 101 is -1.
    // Any answer but Yes puts the old text back and stores nothing.
    if (sectionField && (app == 67 || app == 101) && m_pRequest && m_pRequest->GetCount() > 0) {
        const WORD fixtureType = CFieldIdConv::AppField2MapField(101, static_cast<HL_TYPE>(7), 0x2);
        CDV kind(DV_LONG);
        long value = 0;
        if (fixtureType && m_pRequest->GetOldValue(m_nCurrentItem, fixtureType, &kind) && kind.GetNum(&value) &&
            value == -1) {
            CString question;
            if (app == 67) {
                CString format;
                format.LoadString(4022);
                question.Format(format, static_cast<LPCTSTR>(pField->GetName()));
            } else {
                question.LoadString(4023);
            }
            if (AfxMessageBox(question, MB_YESNO) != IDYES) {
                RestoreOldValue(nRow, *pDef, *pField);
                return 1;
            }
        }
    }
    if (pField->GetLookupFieldId() != 0) {
        // The choices are read from the cell itself, so positions refer to the list it shows. With
        // "bar", "Shelf" and keys 3, 1, the text "Shelf" is at position 1 and becomes "1". An
        // empty text skips the translation.
        CGXStyle cellStyle;
        ComposeStyleRowCol(nRow, nCol, &cellStyle);
        const auto choices = CGXComboBoxWnd::SplitChoices(cellStyle.GetChoiceList());
        const auto& keys = m_choiceKeys[fieldId];
        CString trimmed = text;
        trimmed.TrimRight();
        auto it = std::find_if(choices.begin(), choices.end(), [&](const CString& c) { return c == trimmed; });
        const auto index = static_cast<size_t>(it - choices.begin());
        if (!trimmed.IsEmpty()) {
            // A text that is not among the choices, or has no key, is not stored.
            if (it == choices.end() || index >= keys.size())
                return 1;
            text.Format("%ld", keys[index]);
        }
    }
    CDV value(static_cast<DV_TYPE>(pField->GetDataType()));
    // Text that cannot be converted to the field's type ends here, before any prompt about master
    // changes and before the request is touched.
    if (!value.SetText(text, static_cast<FMT_TYPE>(pField->GetFormatType())))
        return 1;
    if (!m_pRequest || m_pRequest->GetCount() == 0) {
        // Scanning with nothing to add yet: a typed UPC or product code looks the product up.
        if (m_pScanMgr && m_bStoreOnValidate && pField->GetLevel() == HL_PRODUCT &&
            (app == 438 || app == 437)) {
            // Storing is off during the call, so texts the scan manager may set in this grid do
            // not come back in here as edits.
            m_bStoreOnValidate = 0;
            m_pScanMgr->OnNewScanCode(text, app == 438 ? 0 : 1);
            m_bStoreOnValidate = 1;
        }
        return 1;
    }
    if (m_bPromptOnMasterChanges && (pField->GetEntity() & (0x1 | 0x800000))) {
        CString format;
        format.LoadString(4007);
        format.Replace("%1", pField->GetName());
        format.Replace("%2", pField->GetName());
        // No is the default button, so pressing Enter by reflex rejects the change and restores
        // the old text.
        if (AfxMessageBox(format, MB_YESNO | MB_DEFBUTTON2) != IDYES) {
            RestoreOldValue(nRow, *pDef, *pField);
            return 1;
        }
    }
    // With a cell shown, the field may belong to one of its ancestors and go into that ancestor's
    // item; a negative index means there is no such ancestor.
    const int item = m_pCell ? ItemForField(*pField) : m_nCurrentItem;
    if (item < 0)
        return 1;
    m_pRequest->SetNewValue(item, fieldId, &value);
    m_bModified = 1;
    return 1;
}

// Smaller level numbers are higher up. For a cell of level 7 and a field of level 3, parents of
// levels 5 and 3 lead to the latter, while parents of levels 5 and 2 pass it by and give -1. Needs
// m_pRequest once the field lies above the cell.
int CIEGridWnd::ItemForField(const CMapField& field)
{
    const HL_TYPE level = field.GetLevel();
    if (!m_pCell || level >= m_pCell->GetLevel())
        return m_nCurrentItem;
    // A field of a level above the cell's (a store field shown on a section) belongs to the
    // cell's ancestor of that level.
    const CCubeCell* pAncestor = m_pCell;
    while (pAncestor && pAncestor->GetLevel() > level)
        pAncestor = dynamic_cast<const CCubeCell*>(pAncestor->GetParent());
    if (!pAncestor || pAncestor->GetLevel() != level)
        return -1;
    // An ancestor already in the request is reused, so two of its fields end up in one item.
    for (int i = 0; i < m_pRequest->GetCount(); ++i)
        if (m_pRequest->GetOldCell(i) == pAncestor)
            return i;
    // Items without values go first, so the new one follows those that have some.
    const int current = IERefill(*m_pRequest, IEPendingItems(*m_pRequest), m_pCell);
    // The refill has renumbered the items, so the old index is replaced. The ancestor is appended
    // only after that, since the refill would drop an item that has no values yet.
    m_nCurrentItem = current < 0 ? 0 : current;
    return m_pRequest->AppendChangeItem(pAncestor);
}

// Switches the grid to another cell. In an editable grid a different cell starts a fresh request,
// so values not yet applied for the previous one are gone; ApplyChanges has to come first if they
// are wanted.
void CIEGridWnd::SetCubeCell(const CCubeCell* pCell, CGridCfg* pCfg)
{
    const BOOL bMetric = CAppOptions::Metric();
    // A change of unit system needs a rebuild too, because the row titles carry the unit suffix.
    const BOOL bRebuild = pCfg != m_pGridCfg || bMetric != m_bMetric;
    if (bRebuild) {
        m_pGridCfg = pCfg;
        SetupGrid();
    }
    if (pCell != m_pCell) {
        m_pCell = pCell;
        if (!m_bReadOnly)
            CreateChangeRequest();
    } else if (m_bReadOnly && !bRebuild) {
        return;
    }
    PopulateGrid();
    // SetupGrid records this as well, but only when it has a layout and a window.
    m_bMetric = bMetric;
}

void CIEGridWnd::CreateChangeRequest()
{
    if (!m_pCell)
        return;
    // A request already present, also one handed in through SetRequest, is emptied and reused; one
    // made here belongs to the grid. Without a document none is made, and StoreCellValue then has
    // nowhere to store.
    if (!m_pRequest) {
        CModelServices* pServices = CModelServices::FromApp();
        CCubeDoc* pDoc = pServices ? pServices->GetGlobalDocument() : nullptr;
        if (!pDoc)
            return;
        m_pRequest = new CRequest(pDoc);
        m_bOwnsRequest = true;
    }
    m_pRequest->ClearItems();
    // A parent that is not a cube cell gives a null container.
    m_pRequest->SetRootContainer(dynamic_cast<const CCubeCell*>(m_pCell->GetParent()));
    m_nCurrentItem = m_pRequest->AppendChangeItem(m_pCell);
    if (m_nCurrentItem < 0)
        m_nCurrentItem = 0;
}

void CIEGridWnd::EmptyRequest()
{
    if (!m_pRequest)
        return;
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    m_pRequest->ClearItems();
    m_pRequest->SetRootContainer(pRoot);
    m_nCurrentItem = 0;
}

// Returns 1 when the document accepted the request and 0 when there was nothing to apply, no
// document was found or the changes were refused. A null pDoc stands for the global document.
int CIEGridWnd::ApplyChanges(CCubeDoc* pDoc)
{
    if (!m_pRequest || m_pRequest->GetCount() == 0)
        return 0;
    if (m_pCell && m_pCell->GetLevel() == 10)
        m_bReflectChanges = 1;
    if (!pDoc) {
        CModelServices* pServices = CModelServices::FromApp();
        pDoc = pServices ? pServices->GetGlobalDocument() : nullptr;
    }
    if (!pDoc)
        return 0;
    // What the request sets, and its root container, kept before the document empties it.
    const std::vector<IEPendingItem> pending = IEPendingItems(*m_pRequest);
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    CString name;
    name.LoadString(kItemEditCommand);
    auto* pCommand = new CUserCommand(name, pDoc);
    const int applied = pDoc->RequestApply(*m_pRequest, new CUnitCommandItem("Field Change", pCommand));
    if (!applied) {
        // Deleted here only when it is both empty and outside the history, since a command in the
        // history is still referred to from there.
        if (pCommand->IsEmpty() && !pCommand->IsInHistory())
            delete pCommand;
        // Refused: the typed values stay pending, the cell's links as they were.
        m_pRequest->SetRootContainer(pRoot);
        const int current = IERefill(*m_pRequest, pending, m_pCell);
        // The refill leaves out items without values, so the current cell's item may have a new
        // index.
        m_nCurrentItem = current < 0 ? 0 : current;
        return 0;
    }
    // Without a view to record it in (the command's context) the edit joins no history.
    if (!pCommand->IsInHistory())
        delete pCommand;
    // Accepted: the links follow the new foreign keys.
    if (m_pCell)
        for (const IEPendingItem& item : pending)
            if (auto* pCell = const_cast<CCubeCell*>(item.pCell))
                for (const auto& [field, value] : item.values)
                    pCell->RelinkForeignKey(field, &value);
    m_pRequest->ClearItems();
    m_pRequest->SetRootContainer(pRoot);
    m_nCurrentItem = 0;
    m_bModified = 0;
    if (m_pScanMgr && m_pItemEditor && m_pItemEditor->GetMode() == CItemEditor::modeScan)
        m_pScanMgr->UpdateInsertionPointAndRequest();
    // In edit mode the cells are left as they are: the request has no items now, so refilling an
    // editable grid from it would blank the values.
    if (!m_pItemEditor || m_pItemEditor->GetMode() != CItemEditor::modeEdit)
        PopulateGrid();
    return 1;
}

void CIEGridWnd::ClearChanges()
{
    if (!m_pRequest || m_pRequest->GetCount() == 0)
        return;
    EmptyRequest();
    m_bModified = 0;
    PopulateGrid();
}

BOOL CIEGridWnd::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    if (!m_bReadOnly && m_bStoreOnValidate)
        StoreCellValue(nRow, nCol);
    // The user is not held in the cell: text that StoreCellValue turns down is simply not stored,
    // and the move goes on.
    return TRUE;
}

BOOL CIEGridWnd::SetControlTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags,
                                      const CGXStyle* pOldStyle)
{
    const BOOL bResult = CGXGridWnd::SetControlTextRowCol(nRow, nCol, str, nFlags, pOldStyle);
    // Stores only what the base class accepted. The text is passed along so that it does not have
    // to be read from an editor, which could hold something else.
    if (bResult && !m_bReadOnly && m_bStoreOnValidate)
        StoreCellValue(nRow, nCol, &str);
    return bResult;
}

BOOL CIEGridWnd::OnStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    const BOOL bResult = CGXGridWnd::OnStartEditing(nRow, nCol);
    if (!m_pItemEditor)
        RefreshRow(nRow);
    return bResult;
}

BOOL CIEGridWnd::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    if (nCol == 0 && nRow > 0) {
        // A click on a title selects the value beside it, and the base class does not see the
        // click.
        SetCurrentCell(nRow, 1, GX_SCROLLINVIEW | GX_NOREDRAW);
        return TRUE;
    }
    return CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CIEGridWnd::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    if (nCol == 0 && nRow > 0) {
        EditFieldDef(nRow);
        return TRUE;
    }
    const CFieldDef* pDef = m_pGridCfg && nRow > 0 && nCol == 1 && static_cast<int>(nRow) < m_pGridCfg->GetFieldCount()
                                ? m_pGridCfg->GetFieldDef(static_cast<int>(nRow))
                                : nullptr;
    if (m_bReadOnly || !pDef || !IsColorField(pDef->GetFieldId()))
        return CGXGridWnd::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
    CDV current;
    // Zero, which is black, is the dialog's starting colour when the field has no value.
    long start = 0;
    if (CurrentValue(pDef->GetFieldId(), current, FALSE) && !current.IsNull())
        current.GetNum(&start);
    CColorDialog dialog(static_cast<COLORREF>(start), CC_RGBINIT, this);
    if (dialog.DoModal() != IDOK)
        return TRUE;
    CString text;
    text.Format("%ld", static_cast<long>(dialog.GetColor()));
    const BOOL bLock = IsLockReadOnly();
    LockReadOnly(FALSE);
    // The style is written directly, without passing through SetControlTextRowCol, so nothing is
    // stored yet; the explicit StoreCellValue below does that.
    SetStyleRange(CGXRange(nRow, 1), CGXStyle().SetControl(IDS_CTRL_COLORBOX).SetValue(text));
    LockReadOnly(bLock);
    RedrawRowCol(CGXRange(nRow, 1));
    CString stored;
    stored.Format("%u", static_cast<unsigned>(dialog.GetColor()));
    // The text is handed over because an open editor on this cell could still hold the old colour.
    // Blue, RGB(0, 0, 255), is passed as "16711680".
    StoreCellValue(nRow, 1, &stored);
    return TRUE;
}

BOOL CIEGridWnd::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_TAB && nChar != VK_RETURN)
        return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
    // If the current cell cannot be transferred, the key is consumed and the cursor stays where it
    // is.
    if (!TransferCurrentCell())
        return TRUE;
    ROWCOL row = 0;
    ROWCOL col = 0;
    if (!GetCurrentCell(row, col))
        row = 1;
    const ROWCOL last = GetRowCount();
    if (last == 0)
        return TRUE;
    const bool back = nChar == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000);
    // Movement wraps around: with 5 rows, Tab or Enter on row 5 goes to row 1, and Shift+Tab on
    // row 1 goes to row 5. Shift has no effect on Enter.
    ROWCOL next = row;
    if (back)
        next = row <= 1 ? last : row - 1;
    else
        next = row >= last ? 1 : row + 1;
    // Hidden rows are passed over.
    for (ROWCOL tries = 0; tries < last && IsRowHidden(next); ++tries)
        next = back ? (next <= 1 ? last : next - 1) : (next >= last ? 1 : next + 1);
    SetCurrentCell(next, 1);
    if (!m_pItemEditor)
        RefreshRow(next);
    return TRUE;
}

BOOL CIEGridWnd::OnTrackRowHeight(ROWCOL nRow)
{
    // A hidden row must not be dragged open, as its definition says it is not shown.
    return !IsRowHidden(nRow) && CGXGridWnd::OnTrackRowHeight(nRow);
}

void CIEGridWnd::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    CGXGridWnd::OnEndTracking(nRow, nCol, nTrackingMode, size);
    // A column dragged down to nothing is shown again 2 pixels wide, which leaves an edge to pull
    // it back by. The size is passed by reference, so the caller gets the corrected width.
    if ((nTrackingMode & GX_TRACKWIDTH) && size.cx <= 0) {
        HideCols(nCol, nCol, FALSE);
        SetColWidth(nCol, nCol, 2);
        size.cx = 2;
    }
}

BOOL CIEGridWnd::OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow)
{
    if (!CGXGridWnd::OnSelDragRowsDrop(nFirstRow, nLastRow, nDestRow))
        return FALSE;
    // The definitions follow the rows only after the base class has accepted the drop; otherwise
    // row i would no longer belong to definition i.
    if (m_pGridCfg)
        m_pGridCfg->MoveFieldDefs(static_cast<int>(nFirstRow), static_cast<int>(nLastRow), static_cast<int>(nDestRow));
    return TRUE;
}

void CIEGridWnd::EditFieldDef(ROWCOL nRow)
{
    if (!m_pItemEditor || !m_pGridCfg || nRow < 1 || static_cast<int>(nRow) >= m_pGridCfg->GetFieldCount())
        return;
    const int line = static_cast<int>(nRow);
    CModelServices* pServices = CModelServices::FromApp();
    CCubeDoc* pDoc = pServices ? pServices->GetGlobalDocument() : nullptr;
    // The list goes back through DeleteFieldList on every way out, including Cancel. With no
    // document the pointer is null and the deleter is not called.
    std::unique_ptr<CFldList, void (*)(CFldList*)> pFields(
        pDoc ? pDoc->FieldList(m_pItemEditor->GetCurrentLevel(), 1) : nullptr, &CCubeDoc::DeleteFieldList);
    // The dialog edits a copy, so Cancel leaves the layout unchanged.
    auto pCopy = std::make_unique<CFieldDef>(*m_pGridCfg->GetFieldDef(line));
    CClientDC dc(this);
    CEditFieldsDlg dialog(&dc, pCopy.get(), pFields.get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_pGridCfg->ReplaceFieldDef(line, std::move(pCopy));
    // Fetched again because the copy has been moved into the layout and pCopy is now empty.
    const CFieldDef* pEdited = m_pGridCfg->GetFieldDef(line);
    const BOOL bLock = IsLockReadOnly();
    LockReadOnly(FALSE);
    SetValueRange(CGXRange(nRow, 0), pEdited->GetFieldTitle());
    if (pEdited->GetFieldShow()) {
        const TEXTMETRIC tm = GridFontMetrics(dc);
        // The definition's width counts characters: 20 at an average of 7 pixels gives 140.
        // SetupGrid leaves this column's width alone, so it lasts until the next resize.
        SetColWidth(1, 1, pEdited->GetFieldWidth() * static_cast<int>(tm.tmAveCharWidth));
    } else {
        SetRowHeight(nRow, nRow, 0);
    }
    LockReadOnly(bLock);
    // Rebuilds every row, since the edit may have changed the field's title, format or visibility,
    // and then refills the values that the rebuild dropped.
    SetupGrid();
    PopulateGrid();
}
