// Loading of the planogram lists: the grid layout of the view kind, the selection of the
// level's records through the database document, and the grid filled record by record with
// typed, read-only or editable cells, header lines and a totals line.
#include "managers/PogBaseView.h"

#include "PlancoreModule.h"

#include "dbviews/DatabaseDoc.h"
#include "GridSummaryData.h"
#include "lifecycle/PogMaintenanceView.h"
#include "managers/PogAssignView.h"
#include "managers/ImageDisplayEditCtrl.h"
#include "managers/POGView.h"
#include "managers/PogListGrid.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CellControls.h"
#include "CubeCell.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "Plane.h"
#include "ViewCfg.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "Highlight.h"

#include "LorvantiDb.h"
#include "MapField.h"

#include "Preference.h"
#include "TSAccess.h"

#include "NumericEditControl.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdlgs.h"

#include <algorithm>

namespace {

const WORD kHeaderTextAttr = 51022;
const COLORREF kReadOnlyInterior = RGB(0xC0, 0xC0, 0xC0);
const UINT kListUseBptProfile = 121;
const UINT kAggregateBpt = 122;
const UINT kSelectProfile = 126;

// The list's grid: double clicks go to the view's list handling and each selection change
// updates the view's command buttons (editing events and right clicks reach the view
// through the form's grid control).
class CPogListGrid : public CMyGridCtrl {
public:
    explicit CPogListGrid(CPogBaseView* pView) : CMyGridCtrl(pView), m_pList(pView) {}

    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint pt) override
    {
        CMyGridCtrl::OnLButtonDblClkRowCol(row, col, flags, pt);
        return m_pList->OnLButtonDblClkRowCol(row, col);
    }

    BOOL DoLButtonDown(UINT flags, CPoint point) override { return m_pList->OnGridLButtonDown(flags, point); }

private:
    CPogBaseView* m_pList;
};

// The approval fields of a planogram master row: approved, and who approved when.
bool IsApprovalAppField(int appField)
{
    return appField == 904 || (appField >= 887 && appField <= 890);
}

// The printf format of a numeric cell with the decimals.
CString NumberFormat(int decimals)
{
    CString format;
    format.Format("%%.%df", decimals < 0 ? 0 : decimals);
    return format;
}

// The value of a field of a cell; false when the cell has no value for it.
bool CellValue(const CCubeCell* pCell, WORD fieldId, CDV& value)
{
    return pCell && pCell->GetValue(fieldId, &value) != FALSE;
}

long CellLong(const CCubeCell* pCell, int appField, HL_TYPE level, DWORD entity)
{
    CDV value;
    long number = 0;
    if (!CellValue(pCell, CFieldIdConv::AppField2MapField(appField, level, entity), value) || value.IsNull() ||
        !value.GetNum(&number))
        return 0;
    return number;
}

}  // namespace

void CPogBaseView::AttachListGrid()
{
    if (m_pGrid)
        return;
    auto* pGrid = new CPogListGrid(this);
    m_pGrid = pGrid;
    if (pGrid->SubclassDlgItem(kGridId, this))
        pGrid->Initialize();
}

void CPogBaseView::RegisterListControls()
{
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return;
    auto* pCombo = new CMyComboBoxControl(static_cast<CGXGridCore*>(m_pGrid));
    pCombo->CreateDropDownList(IDS_CTRL_DROPDOWN);
    m_pGrid->RegisterControl(IDS_CTRL_DROPDOWN, pCombo);
    m_pGrid->RegisterControl(IDS_CTRL_IMAGEDISPLAY, new CImageDisplayEditCtrl(this, m_pGrid, IDS_CTRL_IMAGEDISPLAY));
    m_pGrid->RegisterControl(IDS_CTRL_COLORBOX, new CColorBoxControl(static_cast<CGXGridCore*>(m_pGrid)));
    m_pGrid->RegisterControl(IDS_CTRL_FULLSELEDIT, new CFullSelEditControl(static_cast<CGXGridCore*>(m_pGrid), IDS_CTRL_FULLSELEDIT));
    m_pGrid->RegisterControl(GX_IDS_CTRL_NUMERICEDIT, new CNumericEditControl(m_pGrid, m_pGrid, GX_IDS_CTRL_NUMERICEDIT));
}

UINT CPogBaseView::GetKindGridSetType() const
{
    if (IsKindOf(RUNTIME_CLASS(CPogAssignView)))
        return 54;
    if (IsKindOf(RUNTIME_CLASS(CPogMaintenanceView)) || m_bMaintenanceMode)
        return 79;
    if (!IsKindOf(RUNTIME_CLASS(CPOGView)))
        return 0;
    if (m_bBptMode)
        return 63;
    if (m_bFixtureTypeMode || IsKindOf(RUNTIME_CLASS(CFixtAssembView)))
        return 76;
    return 51;
}

CGridSet* CPogBaseView::GetGridSet()
{
    if (!m_pGridSet)
        SetGridSet(m_nCfgType ? m_nCfgType : GetKindGridSetType());
    return m_pGridSet;
}

void CPogBaseView::OnSelectionDone(const CGXRange* pRange, BOOL bIsDragging, BOOL bKey)
{
    // Not while the grid is filled: the buttons read records, which moves the document away
    // from the record being loaded.
    if (m_nLoadingRecord < 0)
        CGridFormView::OnSelectionDone(pRange, bIsDragging, bKey);
}

CGridCfg* CPogBaseView::GetLevelGridCfg()
{
    CGridSet* pSet = GetGridSet();
    CGridCfg* pCfg = nullptr;
    if (!pSet || !pSet->GetGridCfg(m_level, pCfg))
        return nullptr;
    return pCfg;
}

void CPogBaseView::ApplyViewFilter(CFilterExp& filter) const
{
    if (CString(GetRuntimeClass()->m_lpszClassName).CompareNoCase("CAutoModelingView") == 0) {
        filter.AddFieldExpression(140, HL_STORE, " is not null ", "");
        filter.AddFieldExpression(1, HL_STORE, " is not null ", "");
        return;
    }
    // The type texts are the views' constants; nothing typed reaches them.
    filter.AddFieldExpression(903, HL_SECTION, GetPogTypeCondition(), "");
}

namespace {

// The fields the lists' own commands read of a record besides the layout's, by entity; each
// is selected when the record has its entity. The section's id, version, ID text and name
// (the record accessors), its fixture-type marker, auto-split flag and type (editing,
// opening); its master; the planogram master row's key, planogram, store, ID text, version,
// dates, movement and approval (approval, deletion, the assignment list's buttons and
// accessors); the roll and BPT keys and the BPT's active flag.
const struct {
    DWORD entity;
    int appField;
} kCommandFields[] = {
    {2, 1},      {2, 2},      {2, 67},     {2, 73},     {2, 101},    {2, 313},    {2, 903},    {1, 3},
    {4096, 7},   {4096, 892}, {4096, 894}, {4096, 895}, {4096, 897}, {4096, 898}, {4096, 902},
    {4096, 904}, {4096, 907}, {32, 68},    {0x4000000, 108}, {0x4000000, 116},
};

}  // namespace

void CPogBaseView::AddCommandFields(CViewCfg& cfg, DWORD entities) const
{
    for (const auto& field : kCommandFields)
        if (entities & field.entity)
            if (WORD id = CFieldIdConv::AppField2MapField(static_cast<WORD>(field.appField), m_level, field.entity))
                cfg.AddField(id);
}

std::vector<WORD> CPogBaseView::GetShownFields(const CGridCfg& layout) const
{
    std::vector<WORD> fields;
    for (int i = 1; i < layout.GetFieldCount(); ++i)
        fields.push_back(layout.GetFieldDef(i)->GetFieldId());
    if (m_pLevelHighlight && m_pLevelHighlight->GetField())
        fields.push_back(m_pLevelHighlight->GetField());
    return fields;
}

bool CPogBaseView::SelectionLacksShownFields()
{
    CGridCfg* pCfg = GetLevelGridCfg();
    if (!m_bListSelected || !pCfg)
        return false;
    for (WORD fieldId : GetShownFields(*pCfg))
        if (fieldId && !m_selectedFields.count(fieldId))
            return true;
    return false;
}

const CCubeCell* CPogBaseView::Requery()
{
    CGridCfg* pCfg = GetLevelGridCfg();
    if (!pCfg || !m_pDoc)
        return nullptr;
    m_pDoc->Close();
    m_pDoc->SetLevel(m_level);
    // The lists of this subsystem show a few columns of wide tables: they read the fields
    // they show and use, not every field of the tables.
    m_pDoc->SetConfiguredFieldsOnly(GetKindGridSetType() != 0);
    // The document gets the level's filter with the view's conditions; the level's filter
    // itself stays as it was.
    CFilterExp combined(GetViewFilter(m_level));
    ApplyViewFilter(combined);
    m_pDoc->SetFilter(combined);
    m_pDoc->SetMaxRows(m_nMaxRows);
    CViewCfg cfg;
    cfg.SetPlaneType(PLANE_LOCATION);
    // The layout's fields, the highlight's, the commands' and the keys of their rows (the
    // save writes by them); the location key always.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    DWORD entities = 2;
    std::set<WORD> selected;
    for (WORD fieldId : GetShownFields(*pCfg)) {
        if (!fieldId)
            continue;
        cfg.AddField(fieldId);
        selected.insert(fieldId);
        if (const CMapField* pField = pApp ? pApp->GetMapField(fieldId) : nullptr)
            entities |= pField->GetEntity();
    }
    AddCommandFields(cfg, entities);
    BOOL found = FALSE;
    {
        CWaitCursor wait;
        m_pDoc->m_bOpenCancelled = 0;
        found = SelectSorted(cfg, *pCfg);
    }
    m_selectedFields = std::move(selected);
    m_dwSelectedEntities = entities;
    m_bListSelected = TRUE;
    m_pGridCfg = pCfg;
    SetPlaneTypeMsg();
    return found ? m_pDoc->GetCurrentCell() : nullptr;
}

void CPogBaseView::OnViewRefresh()
{
    if (!m_pDoc)
        return;
    Requery();
    LoadData();
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->Redraw();
    RepositionControls();
}

BOOL CPogBaseView::OnGridLButtonDown(UINT flags, CPoint point)
{
    if (!m_pGrid)
        return FALSE;
    const ROWCOL records = m_bFieldsAcross ? m_pGrid->GetRowCount() : m_pGrid->GetColCount();
    if (records == 0)
        return m_pGrid->KitDoLButtonDown(flags, point);
    // Unlike the form grid's, a press with Shift or Ctrl on a record header drags as well.
    ROWCOL row = 0;
    ROWCOL col = 0;
    if (m_pGrid->HitTest(point, &row, &col) == GX_HEADERHIT && m_pGrid->StartRecordDrag(row, col))
        return TRUE;
    return m_pGrid->KitDoLButtonDown(flags, point);
}

void CPogBaseView::EnsureGridSize(ROWCOL rows, ROWCOL cols)
{
    if (!m_pGrid)
        return;
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    if (m_pGrid->GetRowCount() < rows) {
        m_pGrid->SetRowCount(rows, GX_UPDATENOW);
        m_nRowCount = rows;
    }
    if (m_pGrid->GetColCount() < cols) {
        m_pGrid->SetColCount(cols, GX_UPDATENOW);
        m_nColCount = cols;
    }
    m_pGrid->LockReadOnly(lock);
}

void CPogBaseView::LoadData()
{
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return;
    m_recordKeys.clear();
    // A column chosen since the records were read: they are read again with its field.
    if (SelectionLacksShownFields())
        Requery();
    m_pGridCfg = GetLevelGridCfg();
    FreeSubTotals();
    if (!m_pGridCfg)
        return;
    const int n = m_pGridCfg->GetFieldCount();
    m_nColCount = static_cast<ROWCOL>(n);
    const BOOL locked = m_pGrid->LockUpdate(TRUE);
    m_pGrid->SetReadOnly(FALSE);
    m_pGrid->LockReadOnly(FALSE);
    m_logFont = m_pGridCfg->GetFont();
    const ROWCOL fields = n > 0 ? static_cast<ROWCOL>(n - 1) : 0;
    if (m_bFieldsAcross) {
        m_pGrid->SetRowCount(0);
        m_pGrid->SetColWidth(0, 0, m_bShowTotals ? 60 : 40);
        m_pGrid->SetColCount(fields);
    } else {
        m_pGrid->SetColCount(0);
        m_pGrid->SetRowCount(fields);
        m_pGrid->SetRowHeight(0, 0, 30);
        m_pGrid->SetColWidth(0, 0, 80);
    }
    m_nRowCount = m_pGrid->GetRowCount();
    m_nColCount = m_pGrid->GetColCount();
    m_totals.clear();
    m_totals.resize(static_cast<size_t>(n));
    ClearChoiceLists();
    BuildChoiceLists(n);

    // The maintenance list and the automation views never edit; neither does a user without
    // the edit right on the level.
    const CString name = GetRuntimeClass()->m_lpszClassName;
    if (GetModuleRights(CTSAccess::RIGHT_EDIT) || m_bMaintenanceMode ||
        name.CompareNoCase("CAutoOutcomeView") == 0 || name.CompareNoCase("CLayoutResultsView") == 0 ||
        name.CompareNoCase("CAutoModelingView") == 0)
        m_bReadOnly = TRUE;

    ROWCOL line = 0;
    if (m_bShowSubTotals && m_pGridCfg->GetSortCount() > 0)
        LoadDataWithSubTotals(n);
    else if (m_pDoc && m_pDoc->GetCurrentCell() && m_pDoc->GoTop()) {
        do {
            const CCubeCell* pCell = m_pDoc->GetCurrentCell();
            if (!pCell)
                break;
            ++line;
            m_nLoadingRecord = static_cast<int>(line) - 1;
            for (int i = 1; i < n; ++i) {
                const ROWCOL row = m_bFieldsAcross ? line : static_cast<ROWCOL>(i);
                const ROWCOL col = m_bFieldsAcross ? static_cast<ROWCOL>(i) : line;
                EnsureGridSize(row, col);
                LoadCell(i, row, col, pCell);
            }
        } while (m_pDoc->GoNext());
    }
    m_nLoadingRecord = -1;
    if (m_bFieldsAcross)
        FillHeaders(0, 1);
    else
        FillHeaders(1, 0);
    if (m_bShowTotals)
        AddSummaryLine(m_totals, 1, CString());
    ShowSummaryOnly(0);
    m_logFont = m_pGridCfg->GetFont();
    m_pGrid->LockReadOnly(TRUE);
    // Widths in characters are the layout's; the screen's font needs more for some values and
    // titles, which would show cut.
    if (m_bFieldsAcross)
        m_pGrid->FitColumnsToScreen();
    m_pGrid->LockUpdate(locked);
    ApplyFrozenFields();
    m_pGrid->SetReadOnly(m_bReadOnly);
}

void CPogBaseView::LoadCell(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell)
{
    if (!m_pGrid || !m_pGridCfg || !pCell)
        return;
    const ROWCOL recordLine = RecordLineOf(row, col);
    if (field == 1 || pCell != m_loading.pCell) {
        // Once per record: its keys, and the two flags every cell's editability asks. A key
        // of an entity the records were read without stays 0 without a search for it.
        const auto has = [this](DWORD entity) { return !m_bListSelected || (m_dwSelectedEntities & entity); };
        RecordKeys keys;
        keys.bptKey = has(0x4000000) ? CellLong(pCell, 108, m_level, 0x4000000) : 0;
        keys.pogMasterKey = has(4096) ? CellLong(pCell, 894, HL_SECTION, 4096) : 0;
        keys.masterKey = has(1) ? CellLong(pCell, 3, m_level, 1) : 0;
        keys.locationKey = CellLong(pCell, 1, m_level, 2);
        keys.rollKey = has(32) ? CellLong(pCell, 68, m_level, 32) : 0;
        m_recordKeys[recordLine] = keys;
        m_loading.pCell = pCell;
        m_loading.approved = has(4096) && CellLong(pCell, 904, HL_SECTION, 4096) != 0;
        m_loading.movementApplied = has(4096) && CellLong(pCell, 902, HL_SECTION, 4096) != 0;
    }
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(field);
    if (!pDef || !pDef->GetFieldShow()) {
        if (m_bFieldsAcross)
            m_pGrid->HideCols(col, col, TRUE);
        else
            m_pGrid->HideRows(row, row, TRUE);
        m_pGrid->LockReadOnly(lock);
        return;
    }
    if (m_bFieldsAcross && m_pGrid->IsColHidden(col))
        m_pGrid->HideCols(col, col, FALSE);

    // The schema map's field of the definition, looked up once per field line.
    if (static_cast<size_t>(field) >= m_loading.fields.size())
        m_loading.fields.resize(static_cast<size_t>(field) + 1, {0, nullptr});
    auto& [cachedId, pField] = m_loading.fields[static_cast<size_t>(field)];
    if (cachedId != pDef->GetFieldId() || !pField) {
        auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
        cachedId = pDef->GetFieldId();
        pField = pApp ? pApp->GetMapField(cachedId) : nullptr;
    }
    CDV value;
    const bool hasValue = CellValue(pCell, pDef->GetFieldId(), value) && !value.IsNull();
    const int appField = CFieldIdConv::MapField2AppField(pDef->GetFieldId());
    const FMT_TYPE format = pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : pDef->GetFieldFormat();
    const int decimals = pField ? pField->GetDecimals() : 0;

    // Editability: the field's, on a view that edits; a planogram master cell edits only its
    // own master fields; an approved or movement-applied record keeps its start dates.
    const bool fieldEditable = pField && pField->IsEditable() && !m_bReadOnly;
    bool editable = fieldEditable && pCell->GetPrimaryEntity() != 4096;
    if (pField && pField->GetEntity() == 4096 && pCell->GetPrimaryEntity() == 4096)
        editable = fieldEditable;
    const bool dateLocked = (appField == 897 || appField == 898) && (m_loading.approved || m_loading.movementApplied);
    // A master row whose movement was applied keeps every field, and the approval fields
    // change only through Approve and Unapprove with their checks.
    if (pCell->GetPrimaryEntity() == 4096 &&
        (m_loading.movementApplied ||
         (pField && pField->GetEntity() == 4096 && IsApprovalAppField(appField))))
        editable = false;

    COLORREF textColor = GetHighlightColor(pCell);
    if (m_bReadOnly && textColor == RGB(0xD2, 0xD2, 0xD2))
        textColor = RGB(0xFF, 0xFF, 0xFF);
    CGXFont font;
    font.SetLogFont(m_logFont);

    CGXStyle style;
    style.SetFont(font).SetTextColor(textColor);
    CString text = hasValue ? value.GetFormatedText(format, decimals) : CString();
    if (pField && pField->GetLookupFieldId() != 0 && appField != 13) {
        // A coded field shows its lookup text and is chosen from the lookup's texts.
        CFieldDef* pLookupDef = m_pGridCfg->GetFieldDef(field);
        if (recordLine == 1 || pLookupDef->GetLookupMap().empty())
            LoadLookup(field, *pField);
        long code = 0;
        const auto& lookup = pLookupDef->GetLookupMap();
        const bool isCode = hasValue && value.GetNum(&code);
        if (isCode && lookup.count(code))
            text = lookup.at(code);
        // The profile and BPT fields of the automation lists name their special values.
        if (appField == 138 && !hasValue)
            text = ResourceText(CellLong(pCell, 136, HL_STORE, 0x8000000) ==
                                          CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5)
                                      ? kListUseBptProfile
                                      : kSelectProfile);
        else if (appField == 153 && isCode && code == 0)
            text = ResourceText(kSelectProfile);
        else if ((appField == 108 || appField == 152) && isCode && (code == -1 || code == -2) && !m_bBptMode)
            text = ResourceText(kAggregateBpt);
        CGridCfg::TrimLeftNonAlpha(text);
        if (m_bBptMode && (appField == 101 || appField == 102))
            editable = false;
        if (editable)
            style.SetControl(IDS_CTRL_DROPDOWN).SetChoiceList(m_choiceLists[field]);
        else
            style.SetControl(GX_IDS_CTRL_STATIC).SetChoiceList(text);
    } else if (appField == 13) {
        long colour = 0;
        if (hasValue && value.GetNum(&colour))
            text.Format("%ld", colour);
        style.SetControl(IDS_CTRL_COLORBOX);
    } else if (IsImageAppField(appField)) {
        text = hasValue ? value.GetFormatedText(format, 3) : CString();
        style.SetControl(IDS_CTRL_IMAGEDISPLAY);
    } else if (pField && CDV::IsNumericType(pField->GetDataType())) {
        style.SetHorizontalAlignment(DT_RIGHT);
        if (editable)
            style.SetControl(GX_IDS_CTRL_NUMERICEDIT)
                .SetUserAttribute(IDS_UA_NUMFORMAT, NumberFormat(decimals))
                .SetUserAttribute(IDS_UA_FIELDLENGTH, static_cast<LONG>(pField->GetLength()))
                .SetUserAttribute(IDS_UA_DECIMALS, static_cast<LONG>(decimals));
        else
            style.SetControl(GX_IDS_CTRL_STATIC);
        // The totals item of the field line, made on first use.
        std::unique_ptr<CGridSummaryData>& pItem = m_totals.at(static_cast<size_t>(field));
        if (!pItem)
            pItem = std::make_unique<CGridSummaryData>(pDef->GetFieldId(), pDef->GetFieldDataType(), format, decimals,
                                                       0.0);
        double number = 0.0;
        if (hasValue && value.GetNum(&number)) {
            pItem->AddVal(number);
            pItem->IncTotalItems();
        }
    } else {
        editable = editable && !dateLocked;
        if (editable)
            style.SetControl(IDS_CTRL_FULLSELEDIT).SetUserAttribute(IDS_UA_FIELDLENGTH, static_cast<LONG>(pField->GetLength()));
        else
            style.SetControl(GX_IDS_CTRL_STATIC);
    }
    // White text on an editable cell's white would hide the value: it shows black.
    if (editable && textColor == RGB(0xFF, 0xFF, 0xFF))
        style.SetTextColor(RGB(0, 0, 0));
    if (!editable)
        style.SetReadOnly(TRUE).SetInterior(kReadOnlyInterior);
    else
        style.SetReadOnly(FALSE);
    text.TrimRight();
    style.SetValue(text);
    m_pGrid->SetStyleRange(CGXRange(row, col), style, gxOverride, 0, GX_INVALIDATE);
    m_pGrid->LockReadOnly(lock);
}

void CPogBaseView::LoadLookup(int field, const CMapField& mapField)
{
    CFieldDef* pDef = m_pGridCfg ? m_pGridCfg->GetFieldDef(field) : nullptr;
    if (!pDef || !dynamic_cast<CDbWinApp*>(AfxGetApp()))
        return;
    LoadFieldLookup(*pDef, mapField);
    ClearChoiceLists();
    BuildChoiceLists(m_pGridCfg->GetFieldCount());
}

void CPogBaseView::FillHeaders(ROWCOL firstRow, ROWCOL firstCol)
{
    if (!m_pGrid || !m_pGridCfg)
        return;
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetStyleRange(CGXRange(0, 0), CGXStyle().SetReadOnly(TRUE), gxOverride, 0, GX_INVALIDATE);
    const int n = m_pGridCfg->GetFieldCount();
    CGXFont font;
    font.SetLogFont(m_logFont);
    for (int i = 1; i < n; ++i) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        const ROWCOL line = static_cast<ROWCOL>(i) + (m_bFieldsAcross ? firstCol - 1 : firstRow - 1);
        if (m_bFieldsAcross ? line > m_pGrid->GetColCount() : line > m_pGrid->GetRowCount())
            break;
        const ROWCOL row = m_bFieldsAcross ? 0 : line;
        const ROWCOL col = m_bFieldsAcross ? line : 0;
        if (!pDef->GetFieldShow()) {
            if (m_bFieldsAcross)
                m_pGrid->HideCols(line, line, TRUE);
            else
                m_pGrid->HideRows(line, line, TRUE);
            continue;
        }
        if (m_bFieldsAcross) {
            if (m_pGrid->IsColHidden(line))
                m_pGrid->HideCols(line, line, FALSE);
            // The width in characters of the layout.
            m_pGrid->SetColWidth(line, line, std::max(40, pDef->GetFieldWidth() * 8));
        } else if (m_pGrid->IsRowHidden(line)) {
            m_pGrid->HideRows(line, line, FALSE);
        }
        const CString title = pDef->GetFieldTitle();
        m_pGrid->SetStyleRange(CGXRange(row, col),
                               CGXStyle().SetValue(title).SetReadOnly(TRUE).SetFont(font).SetUserAttribute(
                                   kHeaderTextAttr, title),
                               gxOverride, 0, GX_INVALIDATE);
    }
    // Record numbers in the line headers; a subtotal line keeps its label.
    const ROWCOL records = m_bFieldsAcross ? m_pGrid->GetRowCount() : m_pGrid->GetColCount();
    int number = 0;
    for (ROWCOL line = 1; line <= records; ++line) {
        const ROWCOL row = m_bFieldsAcross ? line : 0;
        const ROWCOL col = m_bFieldsAcross ? 0 : line;
        if (m_subTotals.IsSubTotalLine(line))
            continue;
        CString text;
        text.Format("%d", ++number);
        m_pGrid->SetStyleRange(CGXRange(row, col), CGXStyle().SetValue(text).SetReadOnly(TRUE), gxOverride, 0,
                               GX_INVALIDATE);
    }
    m_pGrid->LockReadOnly(lock);
}

void CPogBaseView::SetPlaneTypeMsg()
{
    const CCubeCell* pCell = m_pDoc ? m_pDoc->GetCurrentCell() : nullptr;
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pCell)
        return;
    // The view's own bar; a view without one names it in the main window's.
    CStatusBar* pBar = m_pStatusBar ? m_pStatusBar : pMain ? pMain->GetStatusBar() : nullptr;
    if (pBar && pBar->m_hWnd)
        pBar->SetPaneText(1, CPlane::GetPlaneName(pCell->GetPlaneType()));
}

BOOL CPogBaseView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col)
{
    if ((row == 0 && col == 0) || !m_pGridCfg)
        return TRUE;
    if (m_bFieldsAcross ? row == 0 : col == 0) {
        EditFieldDef(row, col);
        return TRUE;
    }
    if (row == 0 || col == 0) {
        // A record header opens its planogram as Open does; a summary line has none.
        OpenPlanogram(m_bFieldsAcross ? row : col);
        return TRUE;
    }
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(FieldLineOf(row, col)));
    if (!pDef || CFieldIdConv::MapField2AppField(pDef->GetFieldId()) != 13 || m_bReadOnly)
        return TRUE;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    const CMapField* pField = pApp ? pApp->GetMapField(pDef->GetFieldId()) : nullptr;
    if (!pField || !pField->IsEditable())
        return TRUE;
    const CCubeCell* pCell = GetCubeCell(RecordLineOf(row, col));
    if (!pCell || (pCell->GetPrimaryEntity() == 4096 && pField->GetEntity() != 4096))
        return TRUE;
    CDV current;
    long start = 0;
    if (CellValue(pCell, pDef->GetFieldId(), current))
        current.GetNum(&start);
    CColorDialog dialog(static_cast<COLORREF>(start), 0, this);
    if (dialog.DoModal() != IDOK)
        return TRUE;
    CString text;
    text.Format("%ld", static_cast<long>(dialog.GetColor()));
    // The colour is saved as any typed value: recorded, written, read back.
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetValueRange(CGXRange(row, col), text);
    m_pGrid->LockReadOnly(lock);
    OnCellModified(row, col);
    OnAfterPaste();
    OnAfterPasteRefresh();
    return TRUE;
}
