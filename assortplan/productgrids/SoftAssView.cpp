// The softlines sub-assortment grid: its columns, header rows, periods, loading, row totals,
// highlighting, allocation shares, the document's hints and the save.
#include "productgrids/SoftAssView.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SoftCellControls.h"
#include "productgrids/SubAssortGridSupport.h"
#include "flowmix/FlowPeriods.h"

#include "ClusterSplitterFrame.h"
#include "cluster/SubAssortmentSet.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "FilterExp.h"
#include "Plane.h"
#include "SortDef.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

#include "Highlight.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GridFields.h"

#include "shell/RivletApp.h"

#include <algorithm>
#include <cmath>
#include <set>

// Shows the softlines sub-assortment plan as one grid row per SKU, with fixed columns, a totals
// group and one column block per sub-assortment that has stores. OnInitialUpdate sorts the
// configured fields into three lists; from then on OnUpdate drives everything, picking the blocks
// and column counts, building the headers and loading the plane as the hint asks. Column positions
// follow from the list sizes, the period count and m_blocks, so these must be current before a
// column is looked up or written. Data rows start at row 3, and a row's index in m_rowKeys is also
// its index in the sub-assortment set. Totals are computed from the displayed texts, so they come
// after the values.
IMPLEMENT_DYNCREATE(CSoftAssView, CSubAssortStepView)

using productgrids::App;
using productgrids::CellNumber;
using productgrids::MapFieldOf;

namespace {

const HL_TYPE kSoftLevel = static_cast<HL_TYPE>(10);
// The entity values are single bits. EntityOf results are compared with one of them at a time,
// while SetupColumns joins them with | to tell the view configuration which entities a load spans.
const DWORD kSoftProductEntity = 0x1;
const DWORD kSoftMarketingEntity = 0x4;
const DWORD kSoftSkuEntity = 0x10000;
const DWORD kSoftSubEntity = 0x20000;
const DWORD kSoftPeriodEntity = 0x40000;

long SoftId(const CCubeCell* pCell, WORD field) { return static_cast<long>(CellNumber(pCell, field)); }

// Translates a definition's mapped field into its application field number, which the switches on
// columns use. A null definition or an unmapped field gives 0, which matches no case and so ends
// in the default branch.
int AppOf(const CFieldDef* pDef)
{
    const CMapField* pField = pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
    return pField ? CFieldIdConv::MapField2AppField(pField->GetId()) : 0;
}

// An unmapped field gives 0, which is neither the sub-assortment nor the period entity, so
// SetupColumns puts such a column among the fixed ones.
DWORD EntityOf(const CFieldDef* pDef)
{
    const CMapField* pField = pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
    return pField ? pField->GetEntity() : 0;
}

CString TitleOf(const CFieldDef& def) { return def.GetFieldTitle().IsEmpty() ? def.GetFieldName() : def.GetFieldTitle(); }

}  // namespace

std::map<WORD, CString>& CSoftAssView::PresentationModes()
{
    // One map for the whole process, created on first use and shared by all views of this class.
    // LoadPresentationModes adds to it or overwrites entries but does not clear it.
    static std::map<WORD, CString> modes;
    return modes;
}

CSoftAssView::CSoftAssView() : CSubAssortStepView(0) {}

CSoftAssView::~CSoftAssView()
{
    // The three lists hold pointers to definitions that the grid configuration hands out, so they
    // are emptied here without deleting anything.
    m_arrPeriods.clear();
    m_arrFixedFields.clear();
    m_arrGroupFields.clear();
    m_arrPeriodFields.clear();
}

// --- The initial update --------------------------------------------------------------------------

void CSoftAssView::OnInitialUpdate()
{
    m_pPlanDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    m_pSubAssortSet = m_pPlanDoc ? m_pPlanDoc->m_pSubAssortmentSet : nullptr;
    // Needs m_pPlanDoc, because the database is looked up through the document.
    LoadPresentationModes();
    CRivletApp* pApp = App();
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    GetGridSet(static_cast<CFGMGR_TYPES>(kGridSetType));
    CGridCfg* pCfg = nullptr;
    // The level's own configuration replaces the one in m_pGridCfg only when it is found;
    // otherwise the view goes on with whatever m_pGridCfg already holds.
    if (m_pGridSet && m_pGridSet->GetGridCfg(kSoftLevel, pCfg) && pCfg) {
        m_pGridCfg = pCfg;
        m_logFont = pCfg->GetFont();
    }
    // The field lists and m_viewCfg must exist before the first update, since OnUpdate computes
    // all column positions from the list sizes.
    if (m_pGridCfg)
        SetupColumns();
    CTsyViewGrid::OnInitialUpdate();
    CGXGridParam* pParam = GetParam();
    // Leaving here keeps m_bInitialized unset, so OnUpdate ignores later hints. Code that runs
    // behind that flag can therefore rely on the document and the sub-assortment set found here.
    if (!pParam || !m_pGridCfg || !m_pPlanDoc || !m_pSubAssortSet)
        return;
    m_pHighlightSet = pCfgMgr ? pCfgMgr->GetDefaultHighlightSet(static_cast<CFGMGR_TYPES>(kHighlightType)) : nullptr;
    pParam->SetNumberedRowHeaders(FALSE);
    pParam->SetNumberedColHeaders(FALSE);
    pParam->EnableTrackRowHeight(9);
    pParam->EnableMoveCols(FALSE);
    pParam->EnableMoveRows(FALSE);
    pParam->EnableSelection(0x2B);
    pParam->EnableUndo(FALSE);
    m_pPercentEdit = new CPercentEdit(this, 101);
    RegisterControl(kPercentControl, m_pPercentEdit);
    m_pShareBox = new CTikBox(this);
    RegisterControl(kShareControl, m_pShareBox);
    if (CGXStylesMap* pStyles = pParam->GetStylesMap())
        pStyles->AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT, CGXStyle().SetWrapText(TRUE).SetAutoSize(TRUE));
    // Set only after the controls are registered. An update that arrives earlier, for instance
    // while the base class runs its own initial update, returns at once from OnUpdate instead of
    // building cells whose controls are not there yet.
    m_bInitialized = TRUE;
    m_bReload = FALSE;
    Update(0);
    if (IsPlanReadOnly())
        SetReadOnly(TRUE);
    LockReadOnly(TRUE);
}

// --- Columns ----------------------------------------------------------------------------------------

void CSoftAssView::SetupColumns()
{
    const WORD share = Field(965, kSoftSubEntity), member = Field(963, kSoftSubEntity);
    // The definitions are ensured before the loop below sorts them, so that the fields the grid
    // depends on can be found among the configured ones.
    for (WORD field : {share, member, Field(918, kSoftPeriodEntity), Field(920, kSoftSubEntity)})
        EnsureFieldDef(field);
    m_arrFixedFields.clear();
    m_arrGroupFields.clear();
    m_arrPeriodFields.clear();
    // Definition 0 is passed over, here and in the other loops over the configuration. Hidden
    // definitions get no column, but they are still read by every load because m_viewCfg receives
    // them further down.
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        if (!pDef->GetFieldShow())
            continue;
        const DWORD entity = EntityOf(pDef);
        if (entity == kSoftSubEntity)
            m_arrGroupFields.push_back(pDef);
        else if (entity == kSoftPeriodEntity)
            m_arrPeriodFields.push_back(pDef);
        else
            m_arrFixedFields.push_back(pDef);
    }
    // Column c of the fixed part shows definition c; column 0 is the row number's.
    m_arrFixedFields.insert(m_arrFixedFields.begin(), m_arrFixedFields.empty() ? nullptr : m_arrFixedFields.front());
    // Counts column 0 as well, so with three shown fixed fields it is 4 and the fixed data columns
    // are 1 to 3. It is at least 1, even when no fixed field is shown.
    m_nFixedCols = static_cast<int>(m_arrFixedFields.size());
    m_nGroupFieldCount = static_cast<int>(m_arrGroupFields.size());
    m_nPeriodFieldCount = static_cast<int>(m_arrPeriodFields.size());
    // Moves a group field to the left only: a field that is missing, or already at or before the
    // position, stays where it is. The other fields keep their order.
    auto moveTo = [this](WORD field, size_t position) {
        auto it = std::find_if(m_arrGroupFields.begin(), m_arrGroupFields.end(),
                               [field](const CFieldDef* p) { return p->GetFieldId() == field; });
        if (it == m_arrGroupFields.end() || static_cast<size_t>(it - m_arrGroupFields.begin()) <= position)
            return;
        CFieldDef* pDef = *it;
        m_arrGroupFields.erase(it);
        m_arrGroupFields.insert(m_arrGroupFields.begin() + static_cast<std::ptrdiff_t>(position), pDef);
    };
    // The member field must be moved first. From 920, 965, 963 the two calls give 963, 920, 965
    // and then 963, 965, 920. In the opposite order 965 would already stand at position 1, and
    // moving 963 in front would push it to 2.
    moveTo(member, 0);
    moveTo(share, 1);
    if (m_pGridCfg->GetSortCount() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    // The first sort definition is overwritten in the configuration itself, so the leading
    // configured key is always field 437 ascending. The placeholder added above guarantees that
    // there is an element 0 to change.
    auto* pFirst = static_cast<CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
    pFirst->m_wFieldId = Field(437, kSoftProductEntity);
    pFirst->m_nDescending = 0;
    // What every load reads: the shown fields and what the grid works with.
    m_viewCfg.ClearFields();
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        m_viewCfg.AddField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
    const std::pair<int, DWORD> used[] = {
        {958, kSoftSkuEntity}, {938, kSoftSkuEntity}, {942, kSoftSkuEntity}, {992, kSoftSkuEntity},
        {512, kSoftSkuEntity}, {542, kSoftSkuEntity}, {545, kSoftSkuEntity}, {961, kSoftSubEntity},
        {963, kSoftSubEntity}, {965, kSoftSubEntity}, {995, kSoftSubEntity}, {916, kSoftSubEntity},
        {919, kSoftSubEntity}, {920, kSoftSubEntity}, {923, kSoftSubEntity}, {994, kSoftSubEntity},
        {3, kSoftSubEntity},   {960, kSoftPeriodEntity}, {918, kSoftPeriodEntity}, {912, kSoftProductEntity},
        {910, kSoftProductEntity}, {437, kSoftProductEntity}, {440, kSoftMarketingEntity}};
    // A field that the schema does not map comes back as 0 and is left out of the view.
    for (const auto& [app, entity] : used)
        if (const WORD field = Field(app, entity))
            m_viewCfg.AddField(field);
    const long level = m_pPlanDoc ? m_pPlanDoc->m_MerchLevel : 0;
    // Merchandise levels 1 to 10 map to the application fields 203 to 212; level 3, for example,
    // reads field 205. LoadGridData filters by the same field, so both ranges and the offset must
    // stay equal.
    if (level >= 1 && level <= 10)
        m_viewCfg.AddField(Field(202 + static_cast<int>(level), kSoftProductEntity));
    m_viewCfg.SetPlaneType(PLANE_SUBASSORTMENT_PERIOD);
    m_viewCfg.SetEntities(kSoftProductEntity | kSoftMarketingEntity | kSoftSkuEntity | kSoftSubEntity | kSoftPeriodEntity);
}

// Finds the definition behind a grid column, or null when there is none. Take 4 fixed columns, 2
// period fields, 3 group fields and 2 periods, so a block is 9 wide. Column 18 gives q = 13,
// reduced to 4 within its block; that is past the 3 group fields, so it shows period field (4 - 3
// - 1) % 2 = 0. Columns right of the last block are not rejected, so callers check the column
// count.
CFieldDef* CSoftAssView::ColumnFieldDef(ROWCOL col) const
{
    const int c = static_cast<int>(col), F = m_nFixedCols, N40 = m_nPeriodFieldCount, N20 = m_nGroupFieldCount;
    if (c < F)
        return m_arrFixedFields[static_cast<size_t>(c)];
    if (c < F + N40)
        return m_arrPeriodFields[static_cast<size_t>(c - F)];
    const int W = m_nGroupWidth;
    if (W <= 0)
        return nullptr;
    int q = c + 1 - F - N40;
    while (q > W)
        q -= W;
    if (q <= N20)
        return m_arrGroupFields[static_cast<size_t>(q - 1)];
    return N40 > 0 ? m_arrPeriodFields[static_cast<size_t>((q - N20 - 1) % N40)] : nullptr;
}

// Gives the 0-based block, or -1 for the fixed and totals columns and for anything right of the
// last block. With the first block at column 6 and a width of 9, column 14 is in block 0 and
// column 15 in block 1. The width test also prevents a division by zero before the layout is
// known.
int CSoftAssView::BlockOfColumn(ROWCOL col) const
{
    const int c = static_cast<int>(col);
    if (c < m_nFirstGroupCol || m_nGroupWidth <= 0)
        return -1;
    const int b = (c - m_nFirstGroupCol) / m_nGroupWidth;
    return b < BlockCount() ? b : -1;
}

int CSoftAssView::BlockOfSubAssortment(long id) const
{
    // m_blocks holds 1-based entry numbers of the set, while b is the position on the screen. They
    // differ as soon as an entry without stores is left out.
    for (size_t b = 0; b < m_blocks.size(); ++b)
        if (m_pSubAssortSet->GetEntry(m_blocks[b]).id == id)
            return static_cast<int>(b);
    return -1;
}

long CSoftAssView::GetColumnSubAssortment(ROWCOL col) const
{
    if (!m_pSubAssortSet || m_pSubAssortSet->GetCount() < 1)
        return 0;
    const int b = BlockOfColumn(col);
    if (b >= 0)
        return m_pSubAssortSet->GetEntry(m_blocks[static_cast<size_t>(b)]).id;
    // A column outside the blocks, including column 0 for no selection, stands for the first
    // block, so the rows have an ordering sub-assortment even when no block column is selected.
    // Without blocks the set's first entry is used.
    return m_pSubAssortSet->GetEntry(m_blocks.empty() ? 1 : m_blocks.front()).id;
}

// Gives the plan period of a block column, or 0 for a group field, a period total or a column
// outside the blocks. With the first block at 6, width 9, 3 group fields and 2 period fields,
// column 20 has q = 6 and k = (6 - 3 - 1) / 2 = 1, which is the document's first period. Columns
// 18 and 19 have k = 0 and are the block's period total.
long CSoftAssView::GetColumnPeriod(ROWCOL col) const
{
    if (BlockOfColumn(col) < 0 || m_nPeriodFieldCount <= 0)
        return 0;
    const int q = (static_cast<int>(col) - m_nFirstGroupCol) % m_nGroupWidth + 1;
    if (q <= m_nGroupFieldCount)
        return 0;
    const int k = (q - m_nGroupFieldCount - 1) / m_nPeriodFieldCount;
    if (k == 0 || !m_pPlanDoc || !m_pPlanDoc->m_pPlanPeriods)
        return 0;
    POSITION pos = m_pPlanDoc->m_pPlanPeriods->FindIndex(k - 1);
    return pos ? *static_cast<const long*>(m_pPlanDoc->m_pPlanPeriods->GetAt(pos)) : 0;
}

// --- Header rows and styles ------------------------------------------------------------------------

void CSoftAssView::BuildHeaders()
{
    const ROWCOL F = static_cast<ROWCOL>(m_nFixedCols), N20 = static_cast<ROWCOL>(m_nGroupFieldCount),
                 N40 = static_cast<ROWCOL>(m_nPeriodFieldCount);
    // The columns must exist before they are styled or merged. m_nColCount is computed in OnUpdate
    // just before this call.
    SetColCount(static_cast<ROWCOL>(std::max(m_nColCount, 0)), GX_INVALIDATE);
    const CGXFont font(m_logFont);
    SetStyleRange(CGXRange(0, 0, 2, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetReadOnly(TRUE).SetFont(font));
    SetCoveredCellsRowCol(0, 0, 2, 0, GX_INVALIDATE);
    SetValueRange(CGXRange(0, 0), "");
    // Writes a field title and repeats it as tooltip text, so a title cut off by a narrow column
    // can still be read. With cover set the title spans header rows 1 and 2; period fields pass
    // false because row 1 above them holds the period's name.
    auto title = [&](ROWCOL row, ROWCOL col, const CFieldDef* pDef, bool cover) {
        const CString text = pDef ? TitleOf(*pDef) : CString();
        if (cover)
            SetCoveredCellsRowCol(1, col, 2, col, GX_INVALIDATE);
        SetStyleRange(CGXRange(row, col), CGXStyle().SetValue(text).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, text).SetWrapText(TRUE));
    };
    if (F > 1) {
        SetCoveredCellsRowCol(0, 1, 0, F - 1, GX_INVALIDATE);
        SetValueRange(CGXRange(0, 1), "Styles");
        for (ROWCOL c = 1; c < F; ++c)
            title(1, c, m_arrFixedFields[c], true);
    }
    auto periodTitles = [&](ROWCOL first, const char* label) {
        if (N40 == 0)
            return;
        SetCoveredCellsRowCol(1, first, 1, first + N40 - 1, GX_INVALIDATE);
        SetStyleRange(CGXRange(1, first), CGXStyle().SetValue(label).SetHorizontalAlignment(DT_CENTER));
        for (ROWCOL k = 0; k < N40; ++k)
            title(2, first + k, m_arrPeriodFields[k], false);
    };
    if (N40 > 0) {
        SetCoveredCellsRowCol(0, F, 0, F + N40 - 1, GX_INVALIDATE);
        SetStyleRange(CGXRange(0, F), CGXStyle().SetValue("Totals").SetHorizontalAlignment(DT_CENTER));
        periodTitles(F, "Period Total");
    }
    const CGXPen border(PS_SOLID, 2, RGB(0, 0, 0));
    for (int b = 0; b < BlockCount(); ++b) {
        const ROWCOL G = BlockStart(b);
        const SubAssortmentEntry& entry = m_pSubAssortSet->GetEntry(m_blocks[static_cast<size_t>(b)]);
        SetCoveredCellsRowCol(0, G, 0, G + static_cast<ROWCOL>(m_nGroupWidth) - 1, GX_INVALIDATE);
        // On a rebuild m_nRowCount is still 2, so this draws the block's left edge through the
        // header rows. The data rows get theirs from ApplyColumnStyles once they exist.
        SetStyleRange(CGXRange(0, G, std::max<ROWCOL>(static_cast<ROWCOL>(m_nRowCount), 2), G),
                      CGXStyle().SetBorders(gxBorderLeft, border));
        // The text colour is the complement of the block colour: a white block, 0xFFFFFF, gets
        // black text. The mask keeps the top byte of the COLORREF zero after the inversion.
        SetStyleRange(CGXRange(0, G), CGXStyle()
                                          .SetValue(entry.description)
                                          .SetInterior(entry.color)
                                          .SetTextColor(~entry.color & 0xFFFFFF)
                                          .SetHorizontalAlignment(DT_LEFT));
        for (ROWCOL a = 0; a < N20; ++a)
            title(1, G + a, m_arrGroupFields[a], true);
        if (N20 > 0) {
            CString stores;
            stores.Format("Store Count\n%ld", static_cast<long>(entry.storeCount));
            // Replaces the title just written to the block's first column with the store count.
            // The tooltip set by title stays, so the field's name can still be seen there.
            SetStyleRange(CGXRange(1, G), CGXStyle().SetValue(stores).SetWrapText(TRUE));
        }
        periodTitles(G + N20, "Period Total");
        // The columns follow m_nPeriods and the names follow m_arrPeriods, which are filled from
        // different sources. A period without a name still gets its columns, under an empty title.
        for (int p = 0; p < m_nPeriods; ++p)
            periodTitles(PeriodColumn(b, p + 1, 0),
                         p < static_cast<int>(m_arrPeriods.size()) ? static_cast<LPCTSTR>(m_arrPeriods[static_cast<size_t>(p)].second) : "");
    }
}

// Gives the data cells of each column their control, colour and editability. LoadGridData calls it
// after setting the row count and before writing values: without data rows there is nothing to
// style, and the styles preset some cell values that a later call would put over the loaded ones.
void CSoftAssView::ApplyColumnStyles()
{
    const ROWCOL last = static_cast<ROWCOL>(m_nRowCount);
    // Both lists are filled even when there are no data rows. GroupFieldText also reads the
    // fixture list, so this has to run before the group fields are shown.
    CreateFixtureList();
    CreatePresentationModeList();
    if (last < 3)
        return;
    const CGXFont font(m_logFont);
    const CGXPen border(PS_SOLID, 2, RGB(0, 0, 0));
    auto staticStyle = [&](const CFieldDef* pDef) {
        const CMapField* pField = pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
        return CGXStyle()
            .SetControl(GX_IDS_CTRL_STATIC)
            .SetHorizontalAlignment(pField && pField->GetDataType() == DV_TEXT ? DT_LEFT : DT_RIGHT)
            .SetInterior(kReadOnly)
            .SetReadOnly(TRUE)
            .SetFont(font);
    };
    for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nColCount); ++col) {
        const CFieldDef* pDef = ColumnFieldDef(col);
        const int b = BlockOfColumn(col);
        CGXStyle style;
        if (static_cast<int>(col) < m_nFixedCols) {
            const int app = AppOf(pDef);
            style = app >= 49 && app <= 60
                        ? CGXStyle().SetControl(kImageControl).SetInterior(kReadOnly).SetReadOnly(TRUE).SetFont(font)
                        : staticStyle(pDef);
        } else if (b < 0 || static_cast<int>(col - BlockStart(b)) >= m_nGroupFieldCount) {
            // Everything left of the blocks that is not an image column, and every period column
            // inside a block, is display only. Period totals are included, since they are
            // calculated from the periods.
            style = staticStyle(pDef);
        } else if (col == BlockStart(b)) {
            // A block's first column gets the check box by position, not by field, which is why
            // SetupColumns moves field 963 to the front. The preset 1 means ticked and is replaced
            // when ShowGroupFields writes the cell's own value.
            style.SetControl(GX_IDS_CTRL_CHECKBOX)
                .SetValue("1")
                .SetHorizontalAlignment(DT_CENTER)
                .SetVerticalAlignment(DT_VCENTER)
                .SetInterior(RGB(255, 255, 255))
                .SetReadOnly(FALSE)
                .SetBorders(gxBorderLeft, border);
        } else {
            switch (AppOf(pDef)) {
            case 920:
                style.SetControl(kFixtureControl).SetInterior(RGB(255, 255, 255)).SetReadOnly(FALSE);
                break;
            case 923:
                style.SetControl(kPercentControl).SetHorizontalAlignment(DT_RIGHT).SetInterior(RGB(255, 255, 255))
                    .SetReadOnly(FALSE).SetFont(font);
                break;
            case 916:
                style.SetControl(kModeControl).SetInterior(RGB(255, 255, 255)).SetReadOnly(FALSE).SetFont(font);
                break;
            case 994:
                style.SetControl(kShareControl).SetValue("1").SetHorizontalAlignment(DT_CENTER)
                    .SetVerticalAlignment(DT_VCENTER).SetReadOnly(FALSE).SetFont(font);
                break;
            default:
                style = staticStyle(pDef);
            }
        }
        SetStyleRange(CGXRange(3, col, last, col), style);
    }
}

// Rewrites one block's title after its description or colour changed. The index is the set's
// 1-based entry number, taken from the high word of the hint; an entry without stores has no block
// and is passed over.
void CSoftAssView::ShowSubAssortmentTitle(int index)
{
    if (index < 1 || index > m_nSubAssortments)
        return;
    const int b = BlockOfSubAssortment(m_pSubAssortSet->GetEntry(index).id);
    if (b < 0)
        return;
    const SubAssortmentEntry& entry = m_pSubAssortSet->GetEntry(index);
    SetStyleRange(CGXRange(0, BlockStart(b)),
                  CGXStyle().SetValue(entry.description).SetInterior(entry.color).SetTextColor(~entry.color & 0xFFFFFF));
}

// --- Periods, lookups --------------------------------------------------------------------------------

void CSoftAssView::LoadPresentationModes()
{
    CLorvantiDb* pDb = productgrids::GlobalDb(m_pPlanDoc);
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    const int table = pMap ? pMap->GetTableNo("TSYDATA.PRES_MODE_LKUP") : 0;
    if (!table)
        return;
    // The application numbers are resolved against the lookup table here, so 920 means that
    // table's key column and not the sub-assortment field with the same number.
    const WORD key = CFieldIdConv::AppField2MapField(920, table), text = CFieldIdConv::AppField2MapField(921, table);
    CDataDef def(pDb, table);
    CCellCursor cursor(pDb, kSoftLevel);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const CDV* pKey = cursor.GetValue(key);
            const CDV* pText = cursor.GetValue(text);
            long code = 0;
            // A row with a null key is skipped, while a null text is kept as an empty name. If the
            // read fails halfway, the entries stored so far remain.
            if (pKey && !pKey->IsNull() && pKey->GetNum(&code))
                PresentationModes()[static_cast<WORD>(code)] = pText && !pText->IsNull() ? pText->GetString() : CString();
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
}

// Sets the number of period columns from the document's list and their titles from the periods
// read. Loaded cells are placed by position in m_arrPeriods, while GetColumnPeriod counts through
// the document's list, so both must be in the same order. A title is put together like
// 2030-4-Name(Label).
void CSoftAssView::LoadPeriods()
{
    m_arrPeriods.clear();
    m_nPeriods = m_pPlanDoc && m_pPlanDoc->m_pPlanPeriods ? static_cast<int>(m_pPlanDoc->m_pPlanPeriods->GetCount()) : 0;
    for (const flowmix::FlowPeriod& period : flowmix::ReadPlanPeriods(m_pPlanDoc, productgrids::GlobalDb(m_pPlanDoc)))
        m_arrPeriods.emplace_back(period.id, period.year + "-" + period.number + "-" + period.name + "(" + period.label + ")");
}

// Looks up the presentation mode code behind a matrix quantity by joining the quantity table to
// the matrix table on field 917. It gives 0 when the id is 0, a table is not mapped, no row
// matches or the query fails. Each call with a nonzero id runs its own query, so a load costs one
// for each such value shown.
long CSoftAssView::FindPresentationModeCode(long matrixQuantityId)
{
    CLorvantiDb* pDb = productgrids::GlobalDb(m_pPlanDoc);
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    const int matrix = pMap ? pMap->GetTableNo("TSYDATA.DIMENSION_MATRIX") : 0;
    const int quantity = pMap ? pMap->GetTableNo("TSYDATA.MATRIX_QUANTITY") : 0;
    if (!matrix || !quantity || matrixQuantityId == 0)
        return 0;
    CDataDef matrixDef(pDb, matrix), quantityDef(pDb, quantity);
    CCellCursor cursor(pDb, kSoftLevel);
    long code = 0;
    try {
        cursor.SetSQLFields(&matrixDef, 0, 0, 0);
        cursor.SetSQLFields(&quantityDef, 0, 0, 0);
        cursor.AddEqujoin(CFieldIdConv::AppField2MapField(917, quantity), CFieldIdConv::AppField2MapField(917, matrix));
        CDV id(DV_LONG);
        id.SetNum(matrixQuantityId);
        cursor.AddWhere(CFieldIdConv::AppField2MapField(916, quantity), &id, 1, 0, 0, 0);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        if (!cursor.IsEOF())
            if (const CDV* pCode = cursor.GetValue(CFieldIdConv::AppField2MapField(914, matrix)); pCode && !pCode->IsNull())
                pCode->GetNum(&code);
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return 0;
    }
    return code;
}

// --- Loading ---------------------------------------------------------------------------------------

long CSoftAssView::RowSkuKey(ROWCOL row) const
{
    // The test for row 3 comes first because ROWCOL is unsigned: for a header row, row - 3 would
    // wrap to a huge number.
    return row >= 3 && row - 3 < m_rowKeys.size() ? m_rowKeys[row - 3] : 0;
}

// Returns the first matching cell in plane order. As the plane is sorted by period within a
// sub-assortment, that is the cell LoadGridData treats as holder of the style's sub-assortment
// fields. Use SkuPeriodCell when a certain period is meant.
CCubeCell* CSoftAssView::SkuCell(long skuKey, long subAssortmentId) const
{
    const auto found = m_skuCells.find(skuKey);
    if (found == m_skuCells.end())
        return nullptr;
    const WORD subField = Field(961, kSoftSubEntity);
    for (CCubeCell* pCell : found->second)
        if (SoftId(pCell, subField) == subAssortmentId)
            return pCell;
    return nullptr;
}

CCubeCell* CSoftAssView::SkuPeriodCell(long skuKey, long subAssortmentId, long periodId) const
{
    const auto found = m_skuCells.find(skuKey);
    if (found == m_skuCells.end())
        return nullptr;
    const WORD subField = Field(961, kSoftSubEntity), periodField = Field(960, kSoftPeriodEntity);
    for (CCubeCell* pCell : found->second)
        if (SoftId(pCell, subField) == subAssortmentId && SoftId(pCell, periodField) == periodId)
            return pCell;
    return nullptr;
}

// Gives 0 when the current cell is in a header row or there is none. Since 0 is itself a header
// row, it cannot be confused with a data row.
ROWCOL CSoftAssView::CurrentDataRow() const
{
    ROWCOL row = 0, col = 0;
    if (!const_cast<CSoftAssView*>(this)->GetCurrentCell(row, col) || row < 3 || row - 3 >= m_rowKeys.size())
        return 0;
    return row;
}

CCubeCell* CSoftAssView::CurrentCubeCell() const
{
    ROWCOL row = 0, col = 0;
    auto* pSelf = const_cast<CSoftAssView*>(this);
    if (!pSelf->GetCurrentCell(row, col) || row < 3 || row - 3 >= m_rowKeys.size())
        return nullptr;
    CGXStyle header;
    pSelf->GetStyleRowCol(2, col, header, gxCopy, 0);
    // Loading stores the sub-assortment id as item data in header row 2 of the block's group and
    // period columns. Fixed columns, totals and period totals carry no id, so they lead to null.
    // The value is a number kept in a pointer and must not be dereferenced.
    const long id = static_cast<long>(reinterpret_cast<intptr_t>(header.GetItemDataPtr()));
    return id ? SkuCell(RowSkuKey(row), id) : nullptr;
}

void CSoftAssView::IndexCells()
{
    // The index holds pointers to the cells of the current plane, so it must be rebuilt after each
    // load. It has to be filled after the sort, because SkuCell depends on the order within each
    // list.
    m_skuCells.clear();
    const WORD keyField = Field(958, kSoftSkuEntity);
    for (POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr; pos;) {
        CCubeCell* pCell = m_pPlane->GetNext(pos);
        m_skuCells[SoftId(pCell, keyField)].push_back(pCell);
    }
}

CString CSoftAssView::GroupFieldText(CCubeCell& cell, const CFieldDef& def)
{
    switch (AppOf(&def)) {
    case 916: {
        const long code = FindPresentationModeCode(SoftId(&cell, def.GetFieldId()));
        const auto found = PresentationModes().find(static_cast<WORD>(code));
        return found == PresentationModes().end() ? CString() : found->second;
    }
    case 920: {
        const long fixture = SoftId(&cell, def.GetFieldId());
        const WORD copy = Field(919, kSoftSubEntity), mode = Field(916, kSoftSubEntity);
        // Besides producing the text, this case changes the cell: the value of field 916 is copied
        // into field 919. Calling it is therefore not a pure read.
        if (const CMapField* pCopy = MapFieldOf(copy))
            productgrids::SetCellNumber(cell, copy, CellNumber(&cell, mode), pCopy->GetDataType());
        // A fixture without an item of the list shows its number.
        if (m_pFixtureList)
            for (int i = 0; i < m_pFixtureList->GetCount(); ++i)
                if (static_cast<long>(m_pFixtureList->GetItemData(i)) == fixture) {
                    CString text;
                    m_pFixtureList->GetLBText(i, text);
                    return text;
                }
        CString number;
        number.Format("%ld", fixture);
        return number;
    }
    default:
        return productgrids::FormatCellValue(cell, def.GetFieldId());
    }
}

void CSoftAssView::ShowGroupFields(ROWCOL row, int b, CCubeCell& cell, bool asLoaded)
{
    const ROWCOL G = BlockStart(b);
    const long id = m_pSubAssortSet->GetEntry(m_blocks[static_cast<size_t>(b)]).id;
    for (int a = 0; a < m_nGroupFieldCount; ++a) {
        const CFieldDef& def = *m_arrGroupFields[static_cast<size_t>(a)];
        const CString text = asLoaded ? GroupFieldText(cell, def) : productgrids::FormatCellValue(cell, def.GetFieldId());
        WriteCell(row, G + static_cast<ROWCOL>(a), text);
        // The tag goes to header row 2, below the title that covers rows 1 and 2, where
        // CurrentCubeCell looks for it. A load sets it again on every pass; a refresh leaves it as
        // it is.
        if (asLoaded)
            SetStyleRange(CGXRange(2, G + static_cast<ROWCOL>(a)),
                          CGXStyle().SetItemDataPtr(reinterpret_cast<void*>(static_cast<intptr_t>(id))).SetReadOnly(TRUE));
    }
}

void CSoftAssView::ShowPeriodFields(ROWCOL row, int b, int p, const CCubeCell& cell)
{
    const long id = m_pSubAssortSet->GetEntry(m_blocks[static_cast<size_t>(b)]).id;
    for (int k = 0; k < m_nPeriodFieldCount; ++k) {
        // Position 0 of a block's period columns is the period total, so period p of the 0-based
        // list is shown at p + 1.
        const ROWCOL col = PeriodColumn(b, p + 1, k);
        WriteCell(row, col, productgrids::FormatCellValue(cell, m_arrPeriodFields[static_cast<size_t>(k)]->GetFieldId()));
        SetStyleRange(CGXRange(2, col), CGXStyle().SetItemDataPtr(reinterpret_cast<void*>(static_cast<intptr_t>(id))).SetReadOnly(TRUE));
    }
}

BOOL CSoftAssView::LoadGridData(int hint)
{
    if (!m_pPlanDoc || !m_pGridCfg)
        return FALSE;
    CFilterExp filter;
    if (m_pSavedFilter)
        filter = m_pSavedFilter->GetFilter();
    CString text;
    text.Format("= %ld", m_pPlanDoc->m_AssortmentId);
    filter.AddFieldExpression(Field(938, kSoftSkuEntity), kSoftLevel, text, "");
    filter.AddFieldExpression(Field(992, kSoftSkuEntity), kSoftLevel, "= 0", "");
    // Hint 1020 reads without limiting the sub-assortments. Cells that then belong to no block are
    // dropped further down, where BlockOfSubAssortment gives -1.
    if (hint != 1020)
        for (int setRow : m_blocks) {
            text.Format("= %ld", m_pSubAssortSet->GetEntry(setRow).id);
            filter.AddFieldExpression(Field(961, kSoftSubEntity), kSoftLevel, text, "");
        }
    CClusterSplitterFrame* pFrame = PlanFrame();
    CComboBox* pBox = pFrame ? pFrame->GetComboPtr() : nullptr;
    // Without the frame, its list or a selection, the category stays 0 and the load is not
    // narrowed by category.
    const int selected = pBox ? pBox->GetCurSel() : -1;
    const long category = selected >= 0 ? static_cast<long>(pBox->GetItemData(selected)) : 0;
    const long level = m_pPlanDoc->m_MerchLevel;
    if (category != 0 && level >= 1 && level <= 10) {
        text.Format("= %ld", category);
        filter.AddFieldExpression(Field(202 + static_cast<int>(level), kSoftProductEntity), kSoftLevel, text, "");
    }
    CViewCfg cfg(m_viewCfg);
    m_pPlane = m_pPlanDoc->GetPlane(&cfg, &filter, kSoftLevel, m_bReload, 1);
    m_rowKeys.clear();
    m_skuRows.clear();
    m_skuCells.clear();
    if (!m_pPlane) {
        // The set's keys must match the view's rows. Keys from an earlier load would let FindIndex
        // return positions of rows that no longer exist.
        m_pSubAssortSet->SetRowKeys({});
        return FALSE;
    }
    CWaitCursor wait;
    // Sub-assortment, period, then the configured order.
    if (m_pGridCfg->GetSortCount() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    CSortCols cols;
    const WORD subField = Field(961, kSoftSubEntity), periodField = Field(960, kSoftPeriodEntity);
    // Sub-assortment must be the first key: the row loop below stops at the first cell of another
    // sub-assortment, so cells that were not next to each other would lose rows. Period comes
    // second so that, within one period, the configured order decides the rows.
    cols.Add(subField, SORT_ASCENDING);
    cols.Add(periodField, SORT_ASCENDING);
    for (INT_PTR i = 0; i < m_pGridCfg->GetSortCount(); ++i) {
        const auto* pSort = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(i));
        // The placeholder sort definition has field 0 and is not a real key.
        if (pSort->m_wFieldId > 0)
            cols.Add(pSort->m_wFieldId, pSort->GetSortType());
    }
    const_cast<CPlane*>(m_pPlane)->MultiKeySort(cols);
    IndexCells();
    // The rows follow the cells of the ordering block's sub-assortment and period.
    const long S = GetColumnSubAssortment(m_nSortCol);
    // 0 means that cells of any period may give rows. Since m_skuRows admits each SKU once, the
    // first period then sets the order, and SKUs found only in later periods follow at the end.
    const long Q = GetColumnPeriod(m_nSortCol);
    const WORD keyField = Field(958, kSoftSkuEntity), clearanceField = Field(992, kSoftSkuEntity);
    std::vector<CCubeCell*> rowCells;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = m_pPlane->GetNext(pos);
        if (SoftId(pCell, subField) != S) {
            if (!rowCells.empty())
                break;
            continue;
        }
        const long key = SoftId(pCell, keyField);
        if ((Q != 0 && SoftId(pCell, periodField) != Q) || m_skuRows.count(key))
            continue;
        // The first SKU gets row 3, below the three header rows. The row is taken from the size of
        // m_rowKeys before the key is added, so row - 3 remains the index in m_rowKeys.
        m_skuRows[key] = static_cast<ROWCOL>(m_rowKeys.size()) + 3;
        m_rowKeys.push_back(key);
        rowCells.push_back(pCell);
    }
    // Must come before SetCarried and GetAllocationPercent below, because their index k is a
    // position in these keys.
    m_pSubAssortSet->SetRowKeys(m_rowKeys);
    // The number of the last row, not the number of SKUs: five SKUs occupy rows 3 to 7, which
    // gives 7.
    m_nRowCount = static_cast<int>(m_rowKeys.size()) + 2;
    SetRowCount(static_cast<ROWCOL>(m_nRowCount), GX_INVALIDATE);
    // The cells' controls reach the rows just made.
    ApplyColumnStyles();
    for (size_t i = 0; i < rowCells.size(); ++i) {
        const ROWCOL row = static_cast<ROWCOL>(i + 3);
        CString number;
        number.Format("%ld", static_cast<long>(i + 1));
        WriteCell(row, 0, number);
        for (int c = 1; c < m_nFixedCols; ++c)
            WriteCell(row, static_cast<ROWCOL>(c),
                      productgrids::FormatCellValue(*rowCells[i], m_arrFixedFields[static_cast<size_t>(c)]->GetFieldId()));
        // The flag is set both ways, so a row that was hidden before appears again when its value
        // is 0.
        HideRows(row, row, CellNumber(rowCells[i], clearanceField) != 0, nullptr, GX_INVALIDATE);
    }
    // The values of every block.
    const WORD memberField = Field(963, kSoftSubEntity), shareField = Field(965, kSoftSubEntity);
    const WORD storesField = Field(995, kSoftSubEntity), levelField = Field(942, kSoftSkuEntity);
    const CMapField* pShare = MapFieldOf(shareField);
    const CMapField* pStores = MapFieldOf(storesField);
    // A style's sub-assortment fields are those of its first cell there (its rows of the
    // other periods are copies that stay as read).
    std::set<std::pair<long, long>> shown;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = m_pPlane->GetNext(pos);
        const long key = SoftId(pCell, keyField);
        const auto found = m_skuRows.find(key);
        // A cell whose SKU has no row (it left the rows' sub-assortment) is passed over.
        if (found == m_skuRows.end())
            continue;
        const ROWCOL row = found->second;
        const long sub = SoftId(pCell, subField);
        const int b = BlockOfSubAssortment(sub);
        if (b < 0)
            continue;
        const int setRow = m_blocks[static_cast<size_t>(b)];
        const int k = static_cast<int>(row) - 3;
        // insert reports false for a pair already seen, so the carried flag, the stores and the
        // group columns are set once per style and sub-assortment. The period columns below are
        // still written for every cell.
        if (shown.insert({sub, key}).second) {
            m_pSubAssortSet->SetCarried(setRow, k, CellNumber(pCell, memberField) != 0 ? 1 : 0);
            if (CellNumber(pCell, levelField) <= 2 && pShare)
                productgrids::SetStoredNumber(*pCell, shareField, m_pSubAssortSet->GetAllocationPercent(setRow, k));
            if (pStores)
                productgrids::SetStoredNumber(*pCell, storesField, m_pSubAssortSet->GetEntry(setRow).storeCount);
            ShowGroupFields(row, b, *pCell, true);
        }
        const long period = SoftId(pCell, periodField);
        // Finds the column position of the cell's period. A cell whose period is not in the list
        // writes no period columns.
        for (size_t p = 0; p < m_arrPeriods.size(); ++p)
            if (m_arrPeriods[p].first == period) {
                ShowPeriodFields(row, b, static_cast<int>(p), *pCell);
                break;
            }
    }
    // Waits for all blocks, because ShowRowTotals adds up the texts now in the period columns.
    for (ROWCOL row = 3; row < 3 + m_rowKeys.size(); ++row)
        ShowRowTotals(row);
    ApplyHighlighting(FALSE);
    ApplyFrozenColumns();
    return TRUE;
}

void CSoftAssView::ApplyFrozenColumns()
{
    if (!m_pGridCfg)
        return;
    // Each flagged definition sets the frozen columns anew, so the last one decides; definition 3,
    // for example, gives 4.
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        if (m_pGridCfg->GetFieldDef(i)->GetFreezeField())
            SetFrozenCols(static_cast<ROWCOL>(i + 1), 1, GX_INVALIDATE);
}

// --- Totals -----------------------------------------------------------------------------------------

void CSoftAssView::ShowRowTotals(ROWCOL row)
{
    // Fills a row's period totals and its overall totals by the field's calculation type: 3 takes
    // the highest value, 4 the lowest, 2 the average, and others the sum. The numbers are parsed
    // from the displayed texts, so after a cell changes, its new text must be in the grid before
    // this runs. For periods showing 10 and 30, a sum gives 40, an average 20, a maximum 30.
    const int B = BlockCount();
    for (int k = 0; k < m_nPeriodFieldCount; ++k) {
        const CFieldDef& def = *m_arrPeriodFields[static_cast<size_t>(k)];
        const CMapField* pField = MapFieldOf(def.GetFieldId());
        const int kind = pField ? pField->GetCalcType() : 1;
        // Highest and lowest start from values far outside the expected range, so that the first
        // real number replaces them. Sums and averages start from 0.
        const double start = kind == 3 ? -268435455.0 : kind == 4 ? 268435455.0 : 0.0;
        auto combine = [kind](double total, double value) {
            return kind == 3 ? std::max(total, value) : kind == 4 ? std::min(total, value) : total + value;
        };
        double overall = start;
        for (int b = 0; b < B; ++b) {
            double total = start;
            for (int p = 1; p <= m_nPeriods; ++p)
                total = combine(total, productgrids::ParseDisplayNumber(GetValueRowCol(row, PeriodColumn(b, p, k))));
            if (kind == 2 && m_nPeriods > 0)
                total /= m_nPeriods;
            // Without periods nothing has replaced the start value, which would otherwise be shown
            // as the total. The same is done below for a row without blocks.
            if (m_nPeriods == 0 && (kind == 3 || kind == 4))
                total = 0;
            overall = combine(overall, total);
            WriteCell(row, PeriodColumn(b, 0, k), productgrids::FormatNumber(total, def.GetFieldId()));
        }
        if (kind == 2 && m_nSubAssortments > 0)
            overall /= m_nSubAssortments;
        if (B == 0 && (kind == 3 || kind == 4))
            overall = 0;
        WriteCell(row, TotalsColumn(k), productgrids::FormatNumber(overall, def.GetFieldId()));
    }
}

// --- Highlighting -----------------------------------------------------------------------------------

void CSoftAssView::ApplyHighlighting(BOOL ask)
{
    if (ask)
        OnToolsHighlighting(static_cast<CFGMGR_TYPES>(kHighlightType));
    // The data cells are mostly styled read-only, so the lock is lifted while the colours are set.
    // Both ways out put back the state found here.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const ROWCOL last = static_cast<ROWCOL>(m_nRowCount);
    if (!m_pHighlight || !m_pPlane) {
        // Without a highlight or a plane the text goes back to black, which removes the colours of
        // an earlier highlight.
        if (last >= 3)
            SetStyleRange(CGXRange(3, 0, last, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetTextColor(RGB(0, 0, 0)));
        LockReadOnly(wasReadOnly);
        return;
    }
    // The cells of the first period of the first sub-assortment, one a row.
    std::vector<CCubeCell*> group;
    const WORD periodField = Field(960, kSoftPeriodEntity), subField = Field(961, kSoftSubEntity);
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = m_pPlane->GetNext(pos);
        if (!group.empty() && (SoftId(pCell, periodField) != SoftId(group.front(), periodField) ||
                               SoftId(pCell, subField) != SoftId(group.front(), subField)))
            break;
        group.push_back(pCell);
    }
    // The whole group is ranked before any colour is asked for, since a cell's colour may depend
    // on its place among the others.
    productgrids::RankHighlight(*m_pHighlight, group);
    for (size_t n = 0; n < group.size() && 3 + n <= last; ++n)
        SetStyleRange(CGXRange(static_cast<ROWCOL>(3 + n), 0, static_cast<ROWCOL>(3 + n), static_cast<ROWCOL>(m_nColCount)),
                      CGXStyle().SetTextColor(m_pHighlight->GetColor(group[n])));
    LockReadOnly(wasReadOnly);
}

// --- Allocation shares ------------------------------------------------------------------------------

void CSoftAssView::RefreshAllocationColumns()
{
    if (!m_pPlane)
        return;
    const WORD keyField = Field(958, kSoftSkuEntity), subField = Field(961, kSoftSubEntity);
    const WORD shareField = Field(965, kSoftSubEntity), levelField = Field(942, kSoftSkuEntity);
    const CMapField* pShare = MapFieldOf(shareField);
    // A style's sub-assortment fields live in the first of its period cells there, as loaded.
    std::set<std::pair<long, long>> done;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = m_pPlane->GetNext(pos);
        const long key = SoftId(pCell, keyField), sub = SoftId(pCell, subField);
        // Must pick the same cell as the load did. It does because both walk the plane in its
        // order and take the first cell of each pair, so changing one walk means changing the
        // other.
        if (!done.insert({sub, key}).second)
            continue;
        // The position in the set's keys equals the row offset, as LoadGridData passed m_rowKeys
        // on unchanged. A SKU without a row or a sub-assortment without a block is skipped.
        const int k = m_pSubAssortSet->FindIndex(key);
        const int b = BlockOfSubAssortment(sub);
        if (k < 0 || b < 0 || static_cast<size_t>(k) >= m_rowKeys.size())
            continue;
        // The calculated share is stored only for cells with field 942 at 2 or less, as in the
        // load; others keep the share they were read with.
        if (CellNumber(pCell, levelField) <= 2 && pShare)
            productgrids::SetStoredNumber(*pCell, shareField,
                                          m_pSubAssortSet->GetAllocationPercent(m_blocks[static_cast<size_t>(b)], k));
        ShowGroupFields(static_cast<ROWCOL>(k + 3), b, *pCell, false);
    }
}

// --- Document updates -------------------------------------------------------------------------------

void CSoftAssView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (!m_bInitialized || !m_pGridCfg || !m_pSubAssortSet)
        return;
    // The low word of the hint is the code and the high word its argument, which only hint 1002
    // uses, as an entry number.
    int hint = LOWORD(lHint);
    const int high = HIWORD(lHint);
    if (hint >= 1005 && hint <= 1009) {
        if (!m_pPlanDoc->m_bMasterChanged)
            return;
        // The flag is used up here: the first hint from 1005 to 1009 after a change causes a full
        // rebuild, and further ones do nothing until it is set again.
        m_pPlanDoc->m_bMasterChanged = 0;
        hint = 0;
    }
    if (hint == 1017) {
        m_bReload = FALSE;
        hint = 0;
    }
    (void)pSender;
    (void)pHint;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    m_nSubAssortments = m_pSubAssortSet->GetCount();
    // Comes before any loading or refreshing, because both read the allocation percentages from
    // the set.
    m_pSubAssortSet->CalculateAllocation();
    CRowColArray selected;
    // The selection is read before the rows and columns are set to 0 below, which would lose it.
    // The first selected column then decides which block and period order the rows; 0 stands for
    // no selection.
    m_nSortCol = GetSelectedCols(selected, FALSE, FALSE) > 0 ? selected[0] : 0;
    const bool rebuild = hint == 0 || hint == 1004 || hint == 1020;
    const bool known = rebuild || hint == 1002 || hint == 1003 || hint == 1011;
    if (rebuild) {
        // Going down to no rows and no columns first drops the old contents, styles and merged
        // cells, so nothing of the former layout shows through. The grid then starts again with
        // header rows 0 to 2.
        SetRowCount(0, GX_INVALIDATE);
        SetColCount(0, GX_INVALIDATE);
        m_nRowCount = 2;
        SetRowCount(2, GX_INVALIDATE);
        SetFrozenRows(2, 2, GX_INVALIDATE);
        SetRowHeight(1, 1, 30, nullptr, GX_INVALIDATE);
    }
    // Only a full rebuild reads the periods again. Hints 1004 and 1020 rebuild the grid with the
    // periods already loaded.
    if (hint == 0)
        LoadPeriods();
    m_blocks.clear();
    for (int r = 1; r <= m_nSubAssortments; ++r)
        if (m_pSubAssortSet->GetEntry(r).storeCount > 0)
            m_blocks.push_back(r);
    // The + 1 is the period total in front of the periods. With 3 group fields, 2 period fields
    // and 2 periods a block is 3 + 2 * 3 = 9 wide.
    m_nGroupWidth = m_nGroupFieldCount + m_nPeriodFieldCount * (m_nPeriods + 1);
    m_nFirstGroupCol = m_nFixedCols + m_nPeriodFieldCount;
    // The number of the last column. With 4 fixed columns and 2 period fields the first block
    // starts at 6, so two blocks of 9 end at 6 + 18 - 1 = 23. Without blocks it is 5, the last
    // totals column.
    m_nColCount = m_nFirstGroupCol + m_nGroupWidth * BlockCount() - 1;
    if (rebuild)
        BuildHeaders();
    // Hint 1011 loads the data again under the existing headers, which BuildHeaders must have made
    // for the same blocks and periods.
    if (rebuild || hint == 1011)
        LoadGridData(hint);
    if (hint == 1002)
        ShowSubAssortmentTitle(high);
    if (hint == 1003)
        RefreshAllocationColumns();
    if (!known)
        Redraw();
    LockUpdate(wasLocked);
    // The redraw is left to the caller when it had already locked updates, so nested updates paint
    // only once.
    if (!wasLocked)
        Redraw();
    LockReadOnly(wasReadOnly);
}

// --- Widths ----------------------------------------------------------------------------------------------

int CSoftAssView::GetColWidth(ROWCOL nCol)
{
    // Widths are stored per field in average characters, so all columns of one field are equally
    // wide in every block: a width of 12 at 7 pixels a character gives 84 pixels. Column 0 and
    // columns past the layout keep the base class's width.
    if (nCol == 0 || !m_pGridCfg || static_cast<int>(nCol) > m_nColCount)
        return CGXGridView::GetColWidth(nCol);
    const CFieldDef* pDef = ColumnFieldDef(nCol);
    if (!pDef)
        return CGXGridView::GetColWidth(nCol);
    if (!pDef->GetFieldShow())
        return 0;
    return pDef->GetFieldWidth() * GridAverageCharWidth(*this);
}

void CSoftAssView::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    CGXGridView::OnEndTracking(nRow, nCol, nTrackingMode, size);
    if (nTrackingMode != GX_TRACKWIDTH || nCol < 1 || static_cast<int>(nCol) > m_nColCount)
        return;
    CFieldDef* pDef = ColumnFieldDef(nCol);
    if (!pDef)
        return;
    // The dragged pixels are turned into whole characters, so the column may settle slightly
    // narrower: 100 pixels at 7 a character become 14 characters, or 98 pixels. The lower limit of
    // 1 prevents a division by zero.
    const int width = size.cx / std::max(GridAverageCharWidth(*this), 1);
    // Every column of the field follows.
    pDef->SetFieldWidth(pDef->GetFieldShow() ? std::max(width, 1) : width);
    Redraw();
}

// --- Saving ------------------------------------------------------------------------------------------------

std::vector<CCubeCell*> CSoftAssView::CellsToSave()
{
    // Hands over every cell of the plane in its order, including those of hidden rows and those
    // without a row or block. A plane must be loaded, and the pointers are to its own cells, so
    // they should be used before the next load replaces it.
    std::vector<CCubeCell*> cells;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;)
        cells.push_back(m_pPlane->GetNext(pos));
    return cells;
}
