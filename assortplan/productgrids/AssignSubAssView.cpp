// The hard-lines sub-assortment grid: its fields, header rows, loading, totals, category
// filter, highlighting, membership changes and save.
#include "productgrids/AssignSubAssView.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SubAssortGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "cluster/AxisStoreList.h"
#include "cluster/SubAssortmentSet.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FilterExp.h"
#include "Plane.h"
#include "SortDef.h"

#include "DV.h"
#include "Data.h"
#include "DataSaver.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

#include "GenericData.h"
#include "Highlight.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GridFields.h"
#include "GridSummaryData.h"
#include "LookupLists.h"

#include "shell/RivletApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

// Lets MFC create the view from its run-time class, which needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CAssignSubAssView, CSubAssortStepView)

using productgrids::App;
using productgrids::MapFieldOf;

namespace {

// The level whose layout OnInitialUpdate asks of the grid set.
const HL_TYPE kHardLinesLevel = static_cast<HL_TYPE>(10);
// Entity bits: Field takes one of them together with an application number, and SetupFields joins
// three of them for the view.
const DWORD kHardProductEntity = 0x1;
const DWORD kHardMarketingEntity = 0x4;
const DWORD kHardSkuEntity = 0x10000;
const DWORD kHardSubSkuEntity = 0x20000;
const DWORD kHardMerchEntity = 0x800000;

double HardNumber(const CCubeCell* pCell, WORD field) { return productgrids::CellNumber(pCell, field); }

void HardSetNumber(CCubeCell& cell, WORD field, double number, DV_TYPE type)
{
    productgrids::SetCellNumber(cell, field, number, type);
}

}  // namespace

// The key column is frozen as a header with the others.
CAssignSubAssView::CAssignSubAssView() : CSubAssortStepView(1) {}

CAssignSubAssView::~CAssignSubAssView()
{
    // The summaries are deleted with their vector. The cells in m_mapCells are plain pointers and
    // are only forgotten.
    m_arrSummaries.clear();
    ForgetRows();
}

BEGIN_MESSAGE_MAP(CAssignSubAssView, CSubAssortStepView)
    ON_COMMAND(32777, OnFlow)
    ON_COMMAND(32778, OnViewSubAssortment)
END_MESSAGE_MAP()

void CAssignSubAssView::ForgetRows()
{
    m_rows.clear();
    m_mapCells.clear();
}

void CAssignSubAssView::PostGoalRefresh() { productgrids::PostGoalRefresh(*this); }

// --- The initial update ----------------------------------------------------------------------

void CAssignSubAssView::OnInitialUpdate()
{
    CWaitCursor wait;
    m_pPlanDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    m_pSubAssortSet = m_pPlanDoc ? m_pPlanDoc->m_pSubAssortmentSet : nullptr;
    CRivletApp* pApp = App();
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    GetGridSet(static_cast<CFGMGR_TYPES>(kGridSetType));
    CGridCfg* pCfg = nullptr;
    // Without a layout for this level the method returns further down with m_bReady unset, and
    // OnUpdate then ignores its calls.
    if (m_pGridSet && m_pGridSet->GetGridCfg(kHardLinesLevel, pCfg) && pCfg) {
        m_pGridCfg = pCfg;
        m_logFont = pCfg->GetFont();
    }
    if (m_pGridCfg) {
        // SetupFields empties m_viewCfg, so SetCategoryField, which adds a field to it, has to
        // follow.
        SetupFields();
        SetCategoryField();
    }
    // The base class may already call OnUpdate from here; with m_bReady still unset that does
    // nothing.
    CTsyViewGrid::OnInitialUpdate();
    CGXGridParam* pParam = GetParam();
    if (!pParam || !m_pGridCfg || !m_pPlanDoc || !m_pSubAssortSet)
        return;
    pParam->SetNumberedRowHeaders(FALSE);
    pParam->SetNumberedColHeaders(FALSE);
    pParam->EnableTrackRowHeight(9);
    pParam->EnableMoveCols(FALSE);
    pParam->EnableMoveRows(FALSE);
    pParam->EnableSelection(43);
    m_pHighlightSet = pCfgMgr ? pCfgMgr->GetDefaultHighlightSet(static_cast<CFGMGR_TYPES>(kHighlightType)) : nullptr;
    if (CGXStylesMap* pStyles = pParam->GetStylesMap())
        pStyles->AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT, CGXStyle().SetWrapText(TRUE).SetAutoSize(TRUE));
    m_bShowTotals = TRUE;
    m_bRecordsInRows = TRUE;
    m_bReload = TRUE;
    if (IsPlanReadOnly())
        SetReadOnly(TRUE);
    pParam->EnableUndo(FALSE);
    // From here on a method that writes to read-only cells lifts this lock first and puts it back
    // afterwards.
    LockReadOnly(TRUE);
    // Must be set before Update, whose hint of 0 builds the header and loads the rows.
    m_bReady = TRUE;
    Update(0);
}

// --- Fields ---------------------------------------------------------------------------------------

void CAssignSubAssView::SetupFields()
{
    // Sets up the view's fields and the column order: product fields first, then the fields that
    // repeat in each sub-assortment's block. Other methods count on the key being field 0 and the
    // membership flag being the first field of a block.
    const WORD key = Field(437, kHardProductEntity);
    const WORD member = Field(963, kHardSubSkuEntity);
    const WORD share = Field(965, kHardSubSkuEntity);
    const WORD subAssortment = Field(961, kHardSubSkuEntity);
    const WORD plan = Field(938, kHardSkuEntity);
    m_viewCfg.ClearFields();
    for (WORD field : {plan, member, key, share, subAssortment})
        m_viewCfg.AddField(field);
    // What the grid reads of every cell besides its shown fields.
    for (auto [app, entity] : std::initializer_list<std::pair<int, DWORD>>{
             {958, kHardSkuEntity}, {942, kHardSkuEntity}, {992, kHardSkuEntity}, {995, kHardSubSkuEntity},
             {512, kHardSkuEntity}, {542, kHardSkuEntity}, {545, kHardSkuEntity}, {3, kHardSubSkuEntity}})
        m_viewCfg.AddField(Field(app, entity));
    if (m_wCategoryField)
        m_viewCfg.AddField(m_wCategoryField);
    // The layout must hold these three before the groups are made, since moveTo can only move a
    // field that is there.
    for (WORD field : {member, key, share})
        EnsureFieldDef(field);
    // Product fields, then the sub-assortment fields, each in its former order; fields of any
    // other entity leave the layout.
    std::vector<std::unique_ptr<CFieldDef>> products, subFields;
    // Definition 0 is left out here and again when m_pFieldDefs is filled below.
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        // A field that does not map gets entity 0, fits neither group and drops out.
        const DWORD entity = pField ? pField->GetEntity() : 0;
        if (entity == kHardSubSkuEntity)
            subFields.push_back(std::make_unique<CFieldDef>(*pDef));
        else if (entity == kHardProductEntity || entity == kHardSkuEntity || entity == kHardMarketingEntity ||
                 entity == kHardMerchEntity)
            products.push_back(std::make_unique<CFieldDef>(*pDef));
    }
    // Takes a field out and puts it in at the given position, the others keeping their order. A
    // missing field or a position beyond the list changes nothing.
    auto moveTo = [](std::vector<std::unique_ptr<CFieldDef>>& defs, WORD field, size_t position) {
        auto it = std::find_if(defs.begin(), defs.end(), [field](const auto& p) { return p->GetFieldId() == field; });
        if (it == defs.end() || position >= defs.size())
            return;
        // The pointer is taken out first, because erasing the entry would otherwise delete the
        // definition.
        auto pDef = std::move(*it);
        defs.erase(it);
        defs.insert(defs.begin() + static_cast<std::ptrdiff_t>(position), std::move(pDef));
    };
    moveTo(products, key, 0);
    // With the fields A, share and member, the first call gives member, A, share and the second
    // gives member, share, A.
    moveTo(subFields, member, 0);
    moveTo(subFields, share, 1);
    // Counted before the two lists are joined, since products holds both afterwards.
    m_nProductFields = static_cast<int>(products.size());
    m_nSubAssortFields = static_cast<int>(subFields.size());
    for (auto& pDef : subFields)
        products.push_back(std::move(pDef));
    for (const auto& pDef : products)
        m_viewCfg.AddField(pDef->GetFieldId());
    m_pGridCfg->SetFieldDefs(std::move(products));
    // These are plain pointers to definitions held by m_pGridCfg, so they are collected anew once
    // SetFieldDefs has replaced the list.
    m_pFieldDefs.clear();
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        m_pFieldDefs.push_back(m_pGridCfg->GetFieldDef(i));
    m_viewCfg.SetPlaneType(PLANE_SUBASSORTMENT);
    m_viewCfg.SetEntities(kHardProductEntity | kHardSkuEntity | kHardSubSkuEntity);
    // A layout without a sort gets the key field as its sort.
    if (m_pGridCfg->GetSortCount() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(key, 0));
}

void CAssignSubAssView::SetCategoryField()
{
    const long level = m_pPlanDoc ? m_pPlanDoc->m_MerchLevel : 0;
    // Levels 1 to 10 lead to application numbers 203 to 212, so level 3 gives 205. Another level
    // leaves the category field as it is.
    if (level >= 1 && level <= 10) {
        m_wCategoryField = Field(202 + static_cast<int>(level), kHardProductEntity);
        m_viewCfg.AddField(m_wCategoryField);
    }
}

// Turns a column into an index into m_pFieldDefs; the blocks share one set of definitions. With 4
// product fields and 3 block fields, column 4 gives 3, column 5 gives 4 and column 9, in the
// second block, gives 5.
int CAssignSubAssView::ColumnToPosition(ROWCOL col) const
{
    const int c = static_cast<int>(col);
    if (c < 1)
        return -1;
    if (c <= m_nProductFields)
        return c - 1;
    if (m_nSubAssortFields <= 0)
        return -1;
    return ((c - m_nProductFields - 1) % m_nSubAssortFields) + m_nProductFields;
}

// Null for the header column 0 and for a column without a definition.
CFieldDef* CAssignSubAssView::ColumnFieldDef(ROWCOL col) const
{
    const int i = ColumnToPosition(col);
    return i >= 0 && i < static_cast<int>(m_pFieldDefs.size()) ? m_pFieldDefs[static_cast<size_t>(i)] : nullptr;
}

// Blocks count from 0; product columns and columns behind the last block give -1. With 4 product
// fields and 3 block fields, columns 5 to 7 are block 0 and 8 to 10 block 1.
int CAssignSubAssView::BlockOfColumn(ROWCOL col) const
{
    const int c = static_cast<int>(col);
    if (c <= m_nProductFields || m_nSubAssortFields <= 0)
        return -1;
    const int b = (c - m_nProductFields - 1) / m_nSubAssortFields;
    return b < BlockCount() ? b : -1;
}

// Goes from the set's row, which counts from 1, to the block, which counts from 0. A
// sub-assortment without a block gives -1.
int CAssignSubAssView::BlockOfSubAssortment(int setRow) const
{
    for (size_t b = 0; b < m_blocks.size(); ++b)
        if (m_blocks[b] == setRow)
            return static_cast<int>(b);
    return -1;
}

// --- Header ---------------------------------------------------------------------------------------

void CAssignSubAssView::LayoutHeader()
{
    // Rebuilds the three header rows together with m_blocks and the summaries. Later steps depend
    // on it: m_blocks decides which columns belong to which sub-assortment, and the summaries
    // stand in column order, that of column c at c - 1.
    m_arrSummaries.clear();
    m_blocks.clear();
    for (int r = 1; r <= m_pSubAssortSet->GetCount(); ++r)
        if (m_pSubAssortSet->GetEntry(r).storeCount > 0)
            m_blocks.push_back(r);
    const int P = m_nProductFields, S = m_nSubAssortFields;
    // Six product fields and three blocks of four fields give 18 columns.
    m_nColCount = P + S * BlockCount();
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    SetColCount(static_cast<ROWCOL>(m_nColCount), GX_INVALIDATE);
    const CGXFont font(m_logFont);
    SetStyleRange(CGXRange(0, 0, 2, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetReadOnly(TRUE).SetFont(font));
    SetCoveredCellsRowCol(0, 0, 2, 0, GX_INVALIDATE);
    SetValueRange(CGXRange(0, 0), "");
    if (P >= 1)
        SetCoveredCellsRowCol(2, 1, 2, static_cast<ROWCOL>(P), GX_INVALIDATE);
    // A field that does not map falls back to the type in its definition, a general format and no
    // decimals.
    auto summaryOf = [](const CFieldDef& def) {
        const CMapField* pField = MapFieldOf(def.GetFieldId());
        return std::make_unique<CGridSummaryData>(
            def.GetFieldId(), pField ? static_cast<DV_TYPE>(pField->GetDataType()) : def.GetFieldDataType(),
            pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL, pField ? pField->GetDecimals() : 0, 0.0);
    };
    auto title = [](const CFieldDef& def) { return def.GetFieldTitle().IsEmpty() ? def.GetFieldName() : def.GetFieldTitle(); };
    for (int f = 0; f < P; ++f) {
        const CString text = title(*m_pFieldDefs[static_cast<size_t>(f)]);
        SetStyleRange(CGXRange(1, static_cast<ROWCOL>(f + 1)),
                      CGXStyle().SetValue(text).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text).SetWrapText(TRUE));
        m_arrSummaries.push_back(summaryOf(*m_pFieldDefs[static_cast<size_t>(f)]));
    }
    CString stores;
    // Without a store list the caption shows 0 stores.
    const int storeCount =
        m_pPlanDoc->m_pStoreList ? static_cast<int>(m_pPlanDoc->m_pStoreList->m_XStores.size()) : 0;
    stores.Format("Total Stores: %d", storeCount);
    if (P >= 1) {
        SetValueRange(CGXRange(2, 1), stores);
        SetCoveredCellsRowCol(0, 1, 0, static_cast<ROWCOL>(P), GX_INVALIDATE);
        SetValueRange(CGXRange(0, 1), "Master Assortment Data");
    }
    const CGXPen border(PS_SOLID, 2, RGB(0, 0, 0));
    for (int b = 0; b < BlockCount(); ++b) {
        const ROWCOL start = BlockStart(b);
        const SubAssortmentEntry& entry = m_pSubAssortSet->GetEntry(m_blocks[static_cast<size_t>(b)]);
        // A block of one column has nothing to join.
        if (S > 1)
            SetCoveredCellsRowCol(0, start, 0, start + S - 1, GX_INVALIDATE);
        SetStyleRange(CGXRange(0, start, 2, start), CGXStyle()
                                                       .SetBorders(gxBorderLeft, border)
                                                       .SetHorizontalAlignment(DT_CENTER)
                                                       .SetVerticalAlignment(DT_VCENTER));
        // The text takes the complement of the background: 0x00FFFF gives 0xFF0000. The mask drops
        // the top byte, which the inversion sets too and which is not part of the colour.
        SetStyleRange(CGXRange(0, start), CGXStyle()
                                              .SetValue(entry.description)
                                              .SetInterior(entry.color)
                                              .SetTextColor(~entry.color & 0xFFFFFF));
        SetValueRange(CGXRange(2, start), static_cast<long>(entry.storeCount));
        for (int k = 0; k < S; ++k) {
            const CFieldDef& def = *m_pFieldDefs[static_cast<size_t>(P + k)];
            const CString text = title(def);
            SetStyleRange(CGXRange(1, start + k),
                          CGXStyle().SetValue(text).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text).SetWrapText(TRUE));
            m_arrSummaries.push_back(summaryOf(def));
        }
    }
    LockReadOnly(wasReadOnly);
}

// Styles whole columns from row 3 down. The first column of a block becomes a check box and is the
// only kind not set to read-only.
void CAssignSubAssView::ApplyColumnStyles()
{
    const ROWCOL last = GetRowCount();
    // Nothing to style while only the header exists, as when OnUpdate calls this before the rows
    // are loaded.
    if (last < 3)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const CGXFont font(m_logFont);
    const CGXPen border(PS_SOLID, 2, RGB(0, 0, 0));
    for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nColCount); ++col) {
        // Asked once per column, as the block decides between a check box, an image and plain
        // text.
        const int b = BlockOfColumn(col);
        CGXStyle style;
        style.SetFont(font);
        if (b >= 0 && col == BlockStart(b)) {
            style.SetControl(GX_IDS_CTRL_CHECKBOX)
                .SetHorizontalAlignment(DT_CENTER)
                .SetVerticalAlignment(DT_VCENTER)
                .SetBorders(gxBorderLeft, border)
                .SetValue("1");
        } else {
            const CFieldDef* pDef = ColumnFieldDef(col);
            const CMapField* pField = pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
            const int app = pField ? CFieldIdConv::MapField2AppField(pField->GetId()) : 0;
            style.SetReadOnly(TRUE).SetInterior(kReadOnly);
            // Application numbers 49 to 60 are drawn as images, in product columns only;
            // StyleProductCell uses the same range.
            if (b < 0 && app >= 49 && app <= 60)
                style.SetControl(kImageControl);
            else if (pField && pField->GetDataType() == DV_TEXT)
                style.SetControl(GX_IDS_CTRL_STATIC).SetHorizontalAlignment(DT_LEFT);
            else
                style.SetControl(GX_IDS_CTRL_STATIC).SetHorizontalAlignment(DT_RIGHT);
        }
        SetStyleRange(CGXRange(3, col, last, col), style);
    }
    LockReadOnly(wasReadOnly);
}

void CAssignSubAssView::RefreshSubAssortHeader(int number)
{
    // The number is the set's row, counted from 1. A hint without a high word passes 0 and ends
    // here.
    if (number < 1 || number > m_nSubAssortCount)
        return;
    const int b = BlockOfSubAssortment(number);
    if (b < 0)
        return;
    const SubAssortmentEntry& entry = m_pSubAssortSet->GetEntry(number);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    SetStyleRange(CGXRange(0, BlockStart(b)),
                  CGXStyle().SetValue(entry.description).SetInterior(entry.color).SetTextColor(~entry.color & 0xFFFFFF));
    LockReadOnly(wasReadOnly);
}

// --- Loading --------------------------------------------------------------------------------------

CString CAssignSubAssView::FormatValue(const CCubeCell& cell, const CFieldDef& def) const
{
    return productgrids::FormatCellValue(cell, def.GetFieldId());
}

double CAssignSubAssView::ParseDisplayNumber(const CString& text) { return productgrids::ParseDisplayNumber(text); }

void CAssignSubAssView::LoadLookupMaps()
{
    for (int f = 0; f < m_nProductFields; ++f) {
        CFieldDef& def = *m_pFieldDefs[static_cast<size_t>(f)];
        // Emptied first, so that entries of an earlier load do not remain. Block fields get no
        // lookup.
        def.GetLookupMap().clear();
        const CMapField* pField = MapFieldOf(def.GetFieldId());
        if (pField && pField->GetLookupFieldId())
            LoadFieldLookup(def, *pField);
    }
}

// Works out a product cell's text and style without touching the grid. The callers write the style
// and use the text for the column's sum.
void CAssignSubAssView::StyleProductCell(ROWCOL, ROWCOL col, const CCubeCell& cell, CGXStyle& style, CString& text)
{
    const CFieldDef& def = *m_pFieldDefs[static_cast<size_t>(col - 1)];
    const CMapField* pField = MapFieldOf(def.GetFieldId());
    CDV value;
    value.SetNull();
    cell.GetValue(def.GetFieldId(), &value);
    style.SetFont(CGXFont(m_logFont)).SetReadOnly(TRUE);
    const int app = pField ? CFieldIdConv::MapField2AppField(pField->GetId()) : 0;
    if (pField && pField->GetLookupFieldId() && pField->GetReturnFieldId()) {
        // The stored value is the fallback text, shown when it is no number or the lookup has no
        // entry for it.
        text = value.IsNull() ? CString() : value.GetString();
        long key = 0;
        if (!value.IsNull() && value.GetNum(&key)) {
            const auto hit = def.GetLookupMap().find(key);
            if (hit != def.GetLookupMap().end()) {
                text = hit->second;
                CGridCfg::TrimLeftNonAlpha(text);
            }
        }
        // The list offers the cell's own text as its single choice.
        style.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(text);
    } else if (app == 13) {
        long colour = 0;
        if (!value.IsNull())
            value.GetNum(&colour);
        text.Format("%ld", colour);
        style.SetControl(kColorControl);
    } else if (app >= 49 && app <= 60) {
        // pField is set in this branch: without a map field app is 0, which lies outside the
        // range.
        text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), 3);
        style.SetControl(kImageControl);
    } else {
        // An unmapped field counts as text, so the last branch below, which uses pField, is
        // reached only with a map field.
        const int type = pField ? pField->GetDataType() : DV_TEXT;
        style.SetInterior(kReadOnly).SetControl(GX_IDS_CTRL_STATIC);
        if (type == DV_SHORT || type == DV_LONG || type == DV_FLOAT || type == DV_DOUBLE || type == DV_DECIMAL)
            style.SetHorizontalAlignment(DT_RIGHT);
        if (type == DV_DATE) {
            COleDateTime date;
            // A missing date is shown as a mark and a missing number as 0, while missing text
            // falls through to its own string.
            if (value.IsNull() || !value.GetDate(date))
                text = "<NULL>";
            else
                text.Format("%02d/%02d/%04d", date.GetMonth(), date.GetDay(), date.GetYear());
        } else if (value.IsNull() && type != DV_TEXT) {
            text = "0";
        } else if (type == DV_SHORT || type == DV_LONG || type == DV_TEXT) {
            text = value.GetString();
        } else {
            text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        }
        text.Trim();
    }
    if (m_pHighlight)
        style.SetTextColor(m_pHighlight->GetColor(&cell));
    style.SetValue(text);
}

CCubeCell* CAssignSubAssView::RowCell(ROWCOL row) const
{
    // Data rows begin at 3, so row 3 is m_rows[0]. The test for 3 comes first because ROWCOL is
    // unsigned and a smaller row would wrap round. Rows past the list, such as the total row, give
    // null.
    return row >= 3 && row - 3 < m_rows.size() ? m_rows[row - 3].pCell : nullptr;
}

long CAssignSubAssView::RowSkuKey(ROWCOL row) const
{
    return row >= 3 && row - 3 < m_rows.size() ? m_rows[row - 3].skuKey : 0;
}

const std::vector<CCubeCell*>* CAssignSubAssView::SkuCells(long skuKey) const
{
    const auto it = m_skuCells.find(skuKey);
    // The pointer leads into m_skuCells and holds until BuildRows empties that map.
    return it == m_skuCells.end() ? nullptr : &it->second;
}

// A row stands for one SKU; this finds that SKU's cell for the sub-assortment of a block by
// comparing ids. Null means the SKU has no cell there, and callers pass over it.
CCubeCell* CAssignSubAssView::BlockCell(ROWCOL row, int b) const
{
    const std::vector<CCubeCell*>* pCells = SkuCells(RowSkuKey(row));
    if (!pCells || b < 0 || b >= BlockCount())
        return nullptr;
    const long id = m_pSubAssortSet->GetEntry(m_blocks[static_cast<size_t>(b)]).id;
    const WORD subField = Field(961, kHardSubSkuEntity);
    for (CCubeCell* pCell : *pCells)
        if (static_cast<long>(HardNumber(pCell, subField)) == id)
            return pCell;
    return nullptr;
}

void CAssignSubAssView::BuildRows()
{
    // Sorts the plane, makes a grid row for each SKU of one sub-assortment and notes which cells
    // and which row belong to a SKU. LoadGrid, BlockCell and the membership methods rely on these
    // lists.
    m_mapCells.clear();
    m_rows.clear();
    m_skuCells.clear();
    m_skuRows.clear();
    if (!m_wCategoryField)
        SetCategoryField();
    if (m_pGridCfg->GetSortCount() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    auto* pPlane = const_cast<CPlane*>(m_pPlane);
    const WORD subField = Field(961, kHardSubSkuEntity);
    CSortCols cols;
    // The sub-assortment is the first key, so its cells stand together and follow the chosen sort
    // among themselves. ApplyHighlighting depends on this.
    cols.Add(subField, SORT_ASCENDING);
    for (INT_PTR i = 0; i < m_pGridCfg->GetSortCount(); ++i) {
        const auto* pSort = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(i));
        if (pSort->m_wFieldId > 0)
            cols.Add(pSort->m_wFieldId, pSort->GetSortType());
    }
    pPlane->MultiKeySort(cols);
    // The rows follow the cells of one sub-assortment: that of the first selected block
    // column, else the set's first.
    int rowSubAssortment = m_pSubAssortSet->GetCount() >= 1 ? 1 : 0;
    CRowColArray selected;
    GetSelectedCols(selected, FALSE, FALSE);
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (const int b = BlockOfColumn(selected[i]); b >= 0) {
            rowSubAssortment = m_blocks[static_cast<size_t>(b)];
            break;
        }
    const long rowId = rowSubAssortment ? m_pSubAssortSet->GetEntry(rowSubAssortment).id : 0;
    ROWCOL n = 0;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;)
        if (static_cast<long>(HardNumber(m_pPlane->GetNext(pos), subField)) == rowId)
            ++n;
    // Two header rows are counted besides row 0, and one row is left for the totals. Five SKUs
    // give a count of 8: data in rows 3 to 7, totals in row 8.
    SetRowCount(n + 3, GX_INVALIDATE);
    // Must come before WriteProductCells, because StyleProductCell looks texts up in these maps.
    LoadLookupMaps();
    const WORD keyField = Field(958, kHardSkuEntity);
    const WORD clearanceField = Field(992, kHardSkuEntity);
    std::vector<long> keys;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = m_pPlane->GetNext(pos);
        m_mapCells.push_back(pCell);
        const long key = static_cast<long>(HardNumber(pCell, keyField));
        m_skuCells[key].push_back(pCell);
        // Every cell is listed for its SKU, but only those of the chosen sub-assortment make a
        // row, and a SKU that has one gets no second.
        if (static_cast<long>(HardNumber(pCell, subField)) != rowId || m_skuRows.count(key))
            continue;
        // Taken before the row is added: an empty list gives row 3.
        const ROWCOL row = static_cast<ROWCOL>(m_rows.size()) + 3;
        m_rows.push_back({pCell, key, HardNumber(pCell, clearanceField) != 0 ? 1 : 0,
                          static_cast<long>(HardNumber(pCell, m_wCategoryField))});
        m_skuRows[key] = row;
        keys.push_back(key);
        WriteProductCells(row, *pCell);
    }
    // The keys go over in row order, so the set's index k is the grid row minus 3 wherever the two
    // meet.
    m_pSubAssortSet->SetRowKeys(keys);
}

// Writes the product columns of one row and adds each text to its column's summary. It only ever
// adds, so LoadGrid sets the summaries to zero beforehand.
void CAssignSubAssView::WriteProductCells(ROWCOL row, const CCubeCell& cell)
{
    for (int f = 0; f < m_nProductFields; ++f) {
        CGXStyle style;
        CString text;
        StyleProductCell(row, static_cast<ROWCOL>(f + 1), cell, style, text);
        SetStyleRange(CGXRange(row, static_cast<ROWCOL>(f + 1)), style);
        if (static_cast<size_t>(f) < m_arrSummaries.size()) {
            m_arrSummaries[static_cast<size_t>(f)]->AddVal(ParseDisplayNumber(text));
            m_arrSummaries[static_cast<size_t>(f)]->IncTotalItems();
        }
    }
}

// Fetches the plane, builds the rows, then fills the blocks cell by cell. On FALSE the callers
// leave the totals row alone.
BOOL CAssignSubAssView::LoadGrid()
{
    ApplyFrozenColumns();
    // Without a saved filter the expression stays empty.
    CFilterExp filter;
    if (m_pSavedFilter)
        filter = m_pSavedFilter->GetFilter();
    if (!m_pSubAssortSet->LoadMasterAssortmentPlane(&m_viewCfg, filter, m_bReload))
        return FALSE;
    m_pPlane = m_pSubAssortSet->GetMasterAssortmentPlane();
    if (!m_pPlane)
        return FALSE;
    CWaitCursor wait;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    // The summaries outlive a load, so without this a second load would count the columns twice.
    for (auto& pSummary : m_arrSummaries) {
        pSummary->SetValue(0);
        pSummary->SetTotalItems(0);
    }
    BuildRows();
    // Stands between the two filling steps: it needs the row count from BuildRows, and its check
    // box style puts a 1 in the boxes that the loop below replaces with the real values.
    ApplyColumnStyles();
    const WORD keyField = Field(958, kHardSkuEntity);
    const WORD subField = Field(961, kHardSubSkuEntity);
    const WORD memberField = Field(963, kHardSubSkuEntity);
    const WORD shareField = Field(965, kHardSubSkuEntity);
    const WORD storesField = Field(995, kHardSubSkuEntity);
    const WORD levelField = Field(942, kHardSkuEntity);
    const CMapField* pShare = MapFieldOf(shareField);
    const CMapField* pStores = MapFieldOf(storesField);
    for (CCubeCell* pCell : m_mapCells) {
        const auto found = m_skuRows.find(static_cast<long>(HardNumber(pCell, keyField)));
        // A SKU without a cell in the sub-assortment that gave the rows has no row to write to.
        if (found == m_skuRows.end())
            continue;
        const ROWCOL row = found->second;
        // Stays 0 when the id is not in the set. Blocks hold rows from 1 on, so
        // BlockOfSubAssortment then gives -1 and the cell is passed over.
        int setRow = 0;
        const long id = static_cast<long>(HardNumber(pCell, subField));
        for (int r = 1; r <= m_pSubAssortSet->GetCount() && !setRow; ++r)
            if (m_pSubAssortSet->GetEntry(r).id == id)
                setRow = r;
        const int b = BlockOfSubAssortment(setRow);
        if (b < 0)
            continue;
        const int k = static_cast<int>(row) - 3;
        // The set learns the membership from the cell here; OnClickedButtonRowCol later asks the
        // set and not the cell.
        m_pSubAssortSet->SetCarried(setRow, k, HardNumber(pCell, memberField) != 0 ? 1 : 0);
        // Up to level 2 the share comes from the set's allocation; above that the cell keeps the
        // share it has.
        if (HardNumber(pCell, levelField) <= 2 && pShare)
            HardSetNumber(*pCell, shareField, m_pSubAssortSet->GetAllocationPercent(setRow, k),
                          static_cast<DV_TYPE>(pShare->GetDataType()));
        // The store count is put into the cell before the texts are made, so FormatValue shows the
        // set's present number.
        if (pStores)
            HardSetNumber(*pCell, storesField, m_pSubAssortSet->GetEntry(setRow).storeCount,
                          static_cast<DV_TYPE>(pStores->GetDataType()));
        const ROWCOL start = BlockStart(b);
        for (int f = 0; f < m_nSubAssortFields; ++f) {
            const CString text = FormatValue(*pCell, *m_pFieldDefs[static_cast<size_t>(m_nProductFields + f)]);
            WriteCell(row, start + f, text);
            if (CGridSummaryData* pSummary = start + f - 1 < m_arrSummaries.size() ? m_arrSummaries[start + f - 1].get() : nullptr) {
                pSummary->AddVal(ParseDisplayNumber(text));
                pSummary->IncTotalItems();
            }
        }
    }
    ApplyHighlighting(FALSE);
    // Comes once the rows exist, since it hides and numbers them from m_rows.
    ApplyCategoryFilter();
    ApplyFrozenColumns();
    LockReadOnly(wasReadOnly);
    return TRUE;
}

const CGridSummaryData* CAssignSubAssView::ColumnSummary(ROWCOL col) const
{
    // The summary of column 1 is at index 0; the header column and columns without a summary give
    // null.
    return col >= 1 && col - 1 < m_arrSummaries.size() ? m_arrSummaries[col - 1].get() : nullptr;
}

void CAssignSubAssView::WriteSummaryCell(ROWCOL col)
{
    const CFieldDef* pDef = ColumnFieldDef(col);
    const CGridSummaryData* pSummary = ColumnSummary(col);
    if (!pDef || !pSummary || !pDef->GetFieldShow())
        return;
    // Kind 1 shows the sum and kind 2 the average; with another kind the cell stays as it is.
    const int kind = pDef->GetFieldShowSummary();
    if (kind != 1 && kind != 2)
        return;
    const CString text = kind == 1 ? pSummary->GetTotalStringVal() : pSummary->GetAverageStringVal();
    WriteCell(TotalsRow(), col, text);
}

void CAssignSubAssView::ShowTotalsRow()
{
    const ROWCOL last = TotalsRow();
    if (last < 3)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    // Blanks the whole row before it is filled, so that a column without a summary shows nothing.
    SetStyleRange(CGXRange(last, 0, last, static_cast<ROWCOL>(m_nColCount)),
                  CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE).SetInterior(kReadOnly).SetValue(""));
    WriteCell(last, 0, "Totals");
    for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nColCount); ++col)
        WriteSummaryCell(col);
    LockReadOnly(wasReadOnly);
}

void CAssignSubAssView::ApplyCategoryFilter()
{
    CClusterSplitterFrame* pFrame = PlanFrame();
    CComboBox* pBox = pFrame ? pFrame->GetComboPtr() : nullptr;
    const int selected = pBox ? pBox->GetCurSel() : -1;
    // Category 0 means no restriction, which also applies when there is no box or no selection in
    // it.
    const long category = selected >= 0 ? static_cast<long>(pBox->GetItemData(selected)) : 0;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    long number = 0;
    // The second condition keeps the index inside m_rows even if the grid has more rows than the
    // list.
    for (ROWCOL row = 3; row < TotalsRow() && row - 3 < m_rows.size(); ++row) {
        const RowItem& item = m_rows[row - 3];
        if (category != 0 && item.category != category) {
            HideRows(row, row, TRUE, nullptr, GX_INVALIDATE);
        } else {
            HideRows(row, row, FALSE, nullptr, GX_INVALIDATE);
            CString text;
            // Rows that pass the category are numbered afresh: if rows 3 and 6 pass, they carry 1
            // and 2.
            text.Format("%ld", ++number);
            WriteCell(row, 0, text);
        }
        // Comes last because the branch above has just shown the row; a clearance row is hidden
        // whatever the category.
        if (item.clearance == 1)
            HideRows(row, row, TRUE, nullptr, GX_INVALIDATE);
    }
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    // A caller that had already locked updating does the drawing itself.
    if (!wasLocked)
        Redraw();
}

// Colours each row's text by the highlight rule. The ranking is done within the first
// sub-assortment's cells, so that a SKU is not ranked once for every block.
void CAssignSubAssView::ApplyHighlighting(BOOL withEditor)
{
    if (withEditor)
        OnToolsHighlighting(static_cast<CFGMGR_TYPES>(kHighlightType));
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const ROWCOL last = TotalsRow();
    if (!m_pHighlight) {
        // Without a highlight the text goes back to black, which wipes the colours of an earlier
        // one.
        if (last >= 3)
            SetStyleRange(CGXRange(3, 0, last, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetTextColor(RGB(0, 0, 0)));
        LockReadOnly(wasReadOnly);
        return;
    }
    // The cells of the first sub-assortment of the sorted list, one per row.
    std::vector<CCubeCell*> group;
    const WORD subField = Field(961, kHardSubSkuEntity);
    for (CCubeCell* pCell : m_mapCells) {
        // The plane is sorted by sub-assortment first, so the first change of id ends the group.
        if (!group.empty() && HardNumber(pCell, subField) != HardNumber(group.front(), subField))
            break;
        group.push_back(pCell);
    }
    productgrids::RankHighlight(*m_pHighlight, group);
    // Cell k of the group colours row 3 + k; the loop stops before the totals row.
    for (size_t k = 0; k < group.size() && 3 + k < last; ++k)
        SetStyleRange(CGXRange(static_cast<ROWCOL>(3 + k), 0, static_cast<ROWCOL>(3 + k), static_cast<ROWCOL>(m_nColCount)),
                      CGXStyle().SetTextColor(m_pHighlight->GetColor(group[k])));
    LockReadOnly(wasReadOnly);
}

void CAssignSubAssView::ApplyFrozenColumns()
{
    // The last field marked for freezing decides: marks on fields 1 and 3 freeze the columns up to
    // 4. Field 0 is left out because the header freezing covers it, and without a mark nothing is
    // changed here.
    ROWCOL frozen = 0;
    for (size_t i = 1; i < m_pFieldDefs.size(); ++i)
        if (m_pFieldDefs[i]->GetFreezeField())
            frozen = static_cast<ROWCOL>(i + 1);
    if (frozen)
        SetFrozenCols(frozen, 1, GX_INVALIDATE);
}

// Puts new shares into the cells and corrects the totals by the differences, without loading the
// grid again.
void CAssignSubAssView::RefreshAllocations()
{
    const WORD shareField = Field(965, kHardSubSkuEntity);
    const CMapField* pShare = MapFieldOf(shareField);
    const WORD keyField = Field(958, kHardSkuEntity);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    for (int b = 0; b < BlockCount(); ++b)
        for (ROWCOL row = 3; row < TotalsRow(); ++row) {
            CCubeCell* pCell = BlockCell(row, b);
            if (!pCell || !pShare || m_skuRows.count(static_cast<long>(HardNumber(pCell, keyField))) == 0)
                continue;
            // The share goes into the cell first, because FormatValue below reads it from there.
            HardSetNumber(*pCell, shareField, m_pSubAssortSet->GetAllocationPercent(m_blocks[static_cast<size_t>(b)], static_cast<int>(row) - 3),
                          static_cast<DV_TYPE>(pShare->GetDataType()));
            // The totals follow the shares shown.
            for (int f = 0; f < m_nSubAssortFields; ++f) {
                const ROWCOL c = BlockStart(b) + f;
                const CString text = FormatValue(*pCell, *m_pFieldDefs[static_cast<size_t>(m_nProductFields + f)]);
                if (c - 1 < m_arrSummaries.size())
                    m_arrSummaries[c - 1]->AddVal(ParseDisplayNumber(text) - ParseDisplayNumber(GetValueRowCol(row, c)));
                WriteCell(row, c, text);
            }
        }
    // Product columns keep their totals. Without a block the loop does not run.
    for (ROWCOL c = BlockCount() ? BlockStart(0) : 1; BlockCount() && c <= static_cast<ROWCOL>(m_nColCount); ++c)
        WriteSummaryCell(c);
    LockReadOnly(wasReadOnly);
}

// --- Document updates -----------------------------------------------------------------------------

void CAssignSubAssView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    if (!m_bReady || !m_pGridCfg || !m_pSubAssortSet)
        return;
    // The low word is the hint; the high word carries the number of a sub-assortment for
    // RefreshSubAssortHeader.
    int hint = LOWORD(lHint);
    const int high = HIWORD(lHint);
    if (hint >= 1005 && hint <= 1010) {
        if (!m_pPlanDoc->m_bMasterChanged)
            return;
        // Cleared before the rebuild, so that the next hint of this range does not cause another.
        // The hint becomes 0 and runs the full path.
        m_pPlanDoc->m_bMasterChanged = 0;
        hint = 0;
    }
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    if (hint == 1011)
        ApplyCategoryFilter();
    if (hint == 0 || hint == 1020) {
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        // Rows and columns go down to nothing first, which drops the old contents, styles and
        // joined cells before the header is laid out again.
        SetRowCount(0, GX_INVALIDATE);
        SetColCount(0, GX_INVALIDATE);
        SetRowCount(2, GX_INVALIDATE);
        SetFrozenRows(2, 2, GX_INVALIDATE);
        SetRowHeight(1, 1, 70, nullptr, GX_INVALIDATE);
        LockReadOnly(wasReadOnly);
    }
    m_nSubAssortCount = m_pSubAssortSet->GetCount();
    // Must come before LoadGrid and RefreshAllocations, which take their shares from the set.
    m_pSubAssortSet->CalculateAllocation();
    // Hint 1020 builds the header but loads no rows; 1004 does both without emptying the grid
    // first.
    if (hint == 0 || hint == 1004 || hint == 1020) {
        LayoutHeader();
        ApplyColumnStyles();
    }
    if (hint == 1017) {
        // Builds the rows again with the reload flag off, as OnSort does.
        m_bReload = FALSE;
        if (LoadGrid())
            ShowTotalsRow();
    }
    if ((hint == 0 || hint == 1004) && LoadGrid())
        ShowTotalsRow();
    if (hint == 0 || hint == 1002 || hint == 1020)
        RefreshSubAssortHeader(high);
    if (hint == 1003)
        RefreshAllocations();
    LockUpdate(wasLocked);
    if (!wasLocked)
        Redraw();
}

// --- Membership ------------------------------------------------------------------------------------

void CAssignSubAssView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol)
{
    // Header rows, the totals row, the header column and a read-only plan take no clicks.
    if (nRow < 3 || nRow >= TotalsRow() || nCol == 0 || IsPlanReadOnly())
        return;
    CWaitCursor wait;
    const int b = BlockOfColumn(nCol);
    // Only the first column of a block holds the membership box.
    if (b < 0 || nCol != BlockStart(b))
        return;
    const int s = m_blocks[static_cast<size_t>(b)];
    const int k = static_cast<int>(nRow) - 3;
    // Read before the toggle, so the new state passed on below is the opposite: 1 becomes 0 and 0
    // becomes 1.
    const int flag = m_pSubAssortSet->GetCarried(s, k);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    // A toggle that is refused leaves cells and totals untouched.
    if (!ToggleAssignment(nRow, nCol, s, k)) {
        LockReadOnly(wasReadOnly);
        return;
    }
    OnMembershipChanged(nRow, nCol, flag ? 0 : 1);
    // Runs after OnMembershipChanged, so that block texts which depend on the rescaled quantities
    // are written once more.
    RefreshRowSubAssortValues(nRow);
    LockReadOnly(wasReadOnly);
}

void CAssignSubAssView::OnMembershipChanged(ROWCOL row, ROWCOL col, int flag)
{
    const WORD shareField = Field(965, kHardSubSkuEntity);
    const WORD memberField = Field(963, kHardSubSkuEntity);
    const CMapField* pShare = MapFieldOf(shareField);
    const int k = static_cast<int>(row) - 3;
    // Goes through the whole row and not just the clicked block, because the set's shares for a
    // SKU can shift in its other sub-assortments too.
    for (int b = 0; b < BlockCount(); ++b) {
        CCubeCell* pCell = BlockCell(row, b);
        if (!pCell)
            continue;
        const ROWCOL start = BlockStart(b);
        const bool clicked = col == start;
        // Read before it is overwritten: taking a SKU out is scaled by the share it had, putting
        // it in by the share it now gets.
        const double oldShare = HardNumber(pCell, shareField);
        const double newShare = m_pSubAssortSet->GetAllocationPercent(m_blocks[static_cast<size_t>(b)], k);
        if (pShare)
            HardSetNumber(*pCell, shareField, newShare, static_cast<DV_TYPE>(pShare->GetDataType()));
        if (clicked) {
            HardSetNumber(*pCell, memberField, flag, DV_DECIMAL);
            RescaleMasterQuantities(flag, row, *pCell, flag ? newShare : oldShare);
        }
        for (int f = 0; f < m_nSubAssortFields; ++f) {
            const ROWCOL c = start + f;
            const CString text = FormatValue(*pCell, *m_pFieldDefs[static_cast<size_t>(m_nProductFields + f)]);
            // The clicked box shows its new state already: its old one is the other.
            const double old = clicked && f == 0 ? (flag ? 0 : 1) : ParseDisplayNumber(GetValueRowCol(row, c));
            WriteCell(row, c, text);
            // Ticking a box changes it from 0 to 1 and adds 1 to the column's sum; clearing it
            // takes 1 away.
            if (c - 1 < m_arrSummaries.size())
                m_arrSummaries[c - 1]->AddVal(ParseDisplayNumber(text) - old);
            WriteSummaryCell(c);
        }
        // A check box needs 1 or 0, so the set's state replaces the formatted text written by the
        // loop.
        SetValueRange(CGXRange(row, start), m_pSubAssortSet->GetCarried(m_blocks[static_cast<size_t>(b)], k) ? "1" : "0");
    }
}

// Scales the SKU's quantities when a sub-assortment is added or removed, then renews the product
// columns of the row.
void CAssignSubAssView::RescaleMasterQuantities(int flag, ROWCOL row, CCubeCell& cell, double share)
{
    // A share of 100 leaves the quantities as they are: a SKU's only sub-assortment takes them
    // all, and the scale would divide by nothing.
    if (share < 100) {
        for (int app : {512, 542, 545}) {
            const WORD field = Field(app, kHardSkuEntity);
            const CMapField* pField = MapFieldOf(field);
            if (!pField)
                continue;
            const long x = static_cast<long>(HardNumber(&cell, field));
            // With a share of 20, adding turns 80 into 80 * 100 / 80 = 100, and removing turns 100
            // into 100 - 20 = 80, so one undoes the other apart from rounding.
            const double scaled = flag ? x * 100.0 / (100.0 - share) : x - x * share / 100.0;
            // Adding 0.5 before floor rounds to the nearest whole number: 12.5 becomes 13.
            HardSetNumber(cell, field, std::floor(scaled + 0.5), static_cast<DV_TYPE>(pField->GetDataType()));
        }
    }
    // StyleProductCell below takes its lookup texts from these maps.
    LoadLookupMaps();
    // The product columns' totals follow the rescaled quantities.
    for (int f = 0; f < m_nProductFields; ++f) {
        CGXStyle style;
        CString text;
        // The old figure is read from the grid before the new text replaces it; the sum needs the
        // difference.
        const double old = ParseDisplayNumber(GetValueRowCol(row, static_cast<ROWCOL>(f + 1)));
        StyleProductCell(row, static_cast<ROWCOL>(f + 1), cell, style, text);
        SetStyleRange(CGXRange(row, static_cast<ROWCOL>(f + 1)), style);
        if (static_cast<size_t>(f) < m_arrSummaries.size())
            m_arrSummaries[static_cast<size_t>(f)]->AddVal(ParseDisplayNumber(text) - old);
        WriteSummaryCell(static_cast<ROWCOL>(f + 1));
    }
}

// Rewrites the block texts of one row. A text that has not changed adds a difference of 0, so
// running this after OnMembershipChanged does not count anything twice.
void CAssignSubAssView::RefreshRowSubAssortValues(ROWCOL row)
{
    for (int b = 0; b < BlockCount(); ++b) {
        CCubeCell* pCell = BlockCell(row, b);
        if (!pCell)
            continue;
        for (int f = 0; f < m_nSubAssortFields; ++f) {
            const ROWCOL c = BlockStart(b) + f;
            const CString text = FormatValue(*pCell, *m_pFieldDefs[static_cast<size_t>(m_nProductFields + f)]);
            const double old = ParseDisplayNumber(GetValueRowCol(row, c));
            WriteCell(row, c, text);
            if (c - 1 < m_arrSummaries.size())
                m_arrSummaries[c - 1]->AddVal(ParseDisplayNumber(text) - old);
            WriteSummaryCell(c);
        }
    }
    // Sent after the row's cells and totals are up to date.
    PostGoalRefresh();
}

// --- Widths ------------------------------------------------------------------------------------------

int CAssignSubAssView::GetColWidth(ROWCOL nCol)
{
    if (nCol == 0)
        return 40;
    const int i = ColumnToPosition(nCol);
    // Field 0, the key column, and columns without a definition take the base class's width.
    if (i <= 0 || i >= static_cast<int>(m_pFieldDefs.size()))
        return CGXGridView::GetColWidth(nCol);
    const CFieldDef& def = *m_pFieldDefs[static_cast<size_t>(i)];
    // A width of 0 hides a field that is not shown, in each block alike.
    if (!def.GetFieldShow())
        return 0;
    // A field's width is in characters of the grid's font; every block shares its fields'.
    return def.GetFieldWidth() * GridAverageCharWidth(*this);
}

void CAssignSubAssView::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    // Asked before the base class applies the new width, which may hide the column.
    const BOOL wasVisible = !IsColHidden(nCol);
    CGXGridView::OnEndTracking(nRow, nCol, nTrackingMode, size);
    if (nTrackingMode != GX_TRACKWIDTH)
        return;
    const int i = ColumnToPosition(nCol);
    if (i <= 0 || i >= static_cast<int>(m_pFieldDefs.size()))
        return;
    CFieldDef& def = *m_pFieldDefs[static_cast<size_t>(i)];
    // Never less than 1, since it is divided by below.
    const int average = std::max(GridAverageCharWidth(*this), 1);
    // Stored in whole characters: 95 pixels at 7 per character give 13.
    const int width = size.cx / average;
    // A shown field keeps a width of at least 1, as a stored 0 would make it vanish.
    def.SetFieldWidth(def.GetFieldShow() ? std::max(width, 1) : width);
    // A column that was visible stays so, a pixel wide at least.
    if (wasVisible && width < 1)
        SetColWidth(nCol, nCol, 1, nullptr, GX_INVALIDATE);
    // The definition is shared, so the same field changes its width in the other blocks too and
    // the whole grid is drawn again.
    Redraw();
}

// --- Saving ---------------------------------------------------------------------------------------------

std::vector<CCubeCell*> CAssignSubAssView::CellsToSave()
{
    // Calculated fields are brought up to date before the cells are handed over. The list holds
    // every loaded cell, including those of hidden rows.
    for (CCubeCell* pCell : m_mapCells)
        pCell->UpdateCalculatedValues();
    return m_mapCells;
}
