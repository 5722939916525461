/*
 * Totals the quantities shown in the softlines grid by fixture name and writes them into the
 * dialog's own grid. OnInitDialog runs the steps in a fixed order: LoadPeriods sets the period
 * count, BuildHeader lays out one column per block and period from it, and SumFixtures fills the
 * rows below. Both later steps take their blocks from BlocksWithStores, so header columns and
 * totals line up only while they share that list and the period count. The totals live in
 * m_mapTotals just during SumFixtures, which frees them as it writes.
 */
#include "productgrids/FixtureSummary.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SoftBlockLayout.h"
#include "flowmix/FlowPeriods.h"

#include "AssortmentDoc.h"
#include "cluster/SubAssortmentSet.h"
#include "workflow/AssortplanModule.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "DataDef.h"
#include "DV.h"
#include "GridCfg.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "SchemaMapping.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "TessGridWnd.h"

#include <cstring>

namespace {

// A fixture's totals: B blocks times P periods, block-major.
class TotalFixture : public CObject {
public:
    // One zeroed slot per block and period, so a fixture missing from a block still shows 0 there.
    explicit TotalFixture(size_t count) : m_Totals(count, 0.0) {}
    std::vector<double> m_Totals;
};

}  // namespace

BEGIN_MESSAGE_MAP(CFixtureSummary, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFixtureSummary::CFixtureSummary(CAssortmentDoc* pDoc, CSoftBlockLayout* pSoftView, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDoc(pDoc), m_pSoftView(pSoftView)
{
    // The template and the grid's window class are the library's.
    EnsureAssortplanLoaded();
}

CFixtureSummary::~CFixtureSummary()
{
    // Frees totals still in the map, which owns its objects through plain pointers; SumFixtures
    // normally leaves it empty.
    for (POSITION pos = m_mapTotals.GetStartPosition(); pos;) {
        CString name;
        CObject* pTotals = nullptr;
        m_mapTotals.GetNextAssoc(pos, name, pTotals);
        delete pTotals;
    }
    m_mapTotals.RemoveAll();
}

void CFixtureSummary::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CFixtureSummary::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    if (m_pGrid) {
        m_pGrid->SetColCount(50);
        m_pGrid->SetColWidth(0, 0, 50);
        m_pGrid->SetRowCount(3);
        CGXGridParam* pParam = m_pGrid->GetParam();
        pParam->GetProperties()->SetDisplayHorzLines(TRUE);
        pParam->GetProperties()->SetDisplayVertLines(TRUE);
        pParam->SetNumberedRowHeaders(FALSE);
    }
    // Must come before BuildHeader and SumFixtures, which both size their columns by m_nPeriods.
    LoadPeriods();
    m_nColumnsPerPeriod = 1;
    m_nPeriodColumns = m_nPeriods * m_nColumnsPerPeriod;
    if (m_pGrid) {
        BuildHeader();
        m_pGrid->SetRowCount(3);
        SumFixtures();
    }
    return TRUE;
}

void CFixtureSummary::LoadPeriods()
{
    m_nPeriods = 0;
    m_pPeriodLabels.reset();
    // A failed read has said so: the summary is built without periods, so without value
    // columns.
    const std::vector<flowmix::FlowPeriod> periods = flowmix::ReadPlanPeriods(m_pDoc, productgrids::GlobalDb(m_pDoc));
    if (periods.empty())
        return;
    m_nPeriods = static_cast<int>(periods.size());
    m_pPeriodLabels = std::make_unique<char[]>(static_cast<size_t>(m_nPeriods) * kLabelLength);
    // The zero fill supplies the terminator: strncpy writes at most 29 of the 30 characters and
    // adds no zero when the text is cut.
    std::memset(m_pPeriodLabels.get(), 0, static_cast<size_t>(m_nPeriods) * kLabelLength);
    for (int slot = 0; slot < m_nPeriods; ++slot)
        std::strncpy(m_pPeriodLabels.get() + slot * kLabelLength, flowmix::CompactPeriodText(periods[slot]),
                     kLabelLength - 1);
}

CString CFixtureSummary::PeriodLabel(int i) const
{
    // An index out of range, or a call before the labels are loaded, gives an empty label.
    if (i < 0 || i >= m_nPeriods || !m_pPeriodLabels)
        return CString();
    return CString(m_pPeriodLabels.get() + i * kLabelLength);
}

std::vector<int> CFixtureSummary::BlocksWithStores() const
{
    std::vector<int> blocks;
    const CSubAssortmentSet* pSet = m_pDoc ? m_pDoc->m_pSubAssortmentSet : nullptr;
    if (!pSet)
        return blocks;
    // Entries of the set are numbered from 1. Skipping those without stores keeps position b in
    // this list equal to block b of the softlines grid, which SumFixtures relies on.
    for (int i = 1; i <= pSet->GetCount(); ++i)
        if (pSet->GetEntry(i).storeCount > 0)
            blocks.push_back(i);
    return blocks;
}

void CFixtureSummary::BuildHeader()
{
    m_pGrid->SetCoveredCellsRowCol(0, 0, 1, 0);
    m_pGrid->SetValueRange(CGXRange(0, 0), "");
    const CSubAssortmentSet* pSet = m_pDoc ? m_pDoc->m_pSubAssortmentSet : nullptr;
    ROWCOL col = 1;
    // pSet needs no test inside the loop: without a set BlocksWithStores returns an empty list.
    for (int entry : BlocksWithStores()) {
        const SubAssortmentEntry& sub = pSet->GetEntry(entry);
        // With no periods the end column would fall before the start column, so nothing is merged.
        if (m_nPeriods > 0)
            m_pGrid->SetCoveredCellsRowCol(0, col, 0, col + static_cast<ROWCOL>(m_nPeriods) - 1);
        // The text takes the complement of the fill colour within 24 bits: a fill of 0x0000FF
        // gives 0xFFFF00.
        m_pGrid->SetStyleRange(CGXRange(0, col), CGXStyle().SetInterior(sub.color).SetTextColor(~sub.color & 0xFFFFFF));
        m_pGrid->SetValueRange(CGXRange(0, col), sub.description);
        for (int j = 0; j < m_nPeriods; ++j) {
            const ROWCOL c = col + static_cast<ROWCOL>(j);
            m_pGrid->SetValueRange(CGXRange(1, c), PeriodLabel(j));
            m_pGrid->SetStyleRange(CGXRange().SetCols(c, c),
                                   CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetHorizontalAlignment(DT_RIGHT));
        }
        col += static_cast<ROWCOL>(m_nPeriods);
    }
    // col is one past the last column used: two blocks of three periods end with col at 7 and a
    // count of 6. Without periods it stays 1 and the count is 0.
    m_pGrid->SetColCount(col - 1);
}

void CFixtureSummary::SumFixtures()
{
    if (!m_pSoftView)
        return;
    const WORD fixtureField = CFieldIdConv::AppField2MapField(920, static_cast<HL_TYPE>(10), 0x20000);
    const WORD quantityField = CFieldIdConv::AppField2MapField(981, static_cast<HL_TYPE>(10), 0x40000);
    const CSoftBlockLayout& grid = *m_pSoftView;
    // The place of a field among the first count of the grid's fields; -1 when it is not there.
    const auto indexOf = [](const auto& fields, int count, WORD id) {
        for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i)
            if (fields[static_cast<size_t>(i)] && fields[static_cast<size_t>(i)]->GetFieldId() == id)
                return i;
        return -1;
    };
    // Positions are looked up by field id because they depend on the fields the softlines grid
    // currently shows. Without the fixture field no row is produced at all.
    const int fixtureIndex = indexOf(grid.m_arrGroupFields, grid.m_nGroupFieldCount, fixtureField);
    const int quantityIndex = indexOf(grid.m_arrPeriodFields, grid.m_nPeriodFieldCount, quantityField);
    const std::vector<int> blocks = BlocksWithStores();
    // Every fixture gets this many slots, indexed as block times periods plus period.
    const size_t totals = blocks.size() * static_cast<size_t>(m_nPeriods);
    if (fixtureIndex >= 0) {
        for (size_t b = 0; b < blocks.size(); ++b) {
            // Blocks lie side by side with equal width: with a first column of 5 and a width of
            // 20, block 2 starts at 45.
            const int blockStart = grid.m_nFirstGroupCol + static_cast<int>(b) * grid.m_nGroupWidth;
            for (ROWCOL row = 3; row <= grid.GetBlockRowCount(); ++row) {
                const CString fixture = grid.GetBlockCellText(row, static_cast<ROWCOL>(blockStart + fixtureIndex));
                if (fixture == "None")
                    continue;
                CObject* pFound = nullptr;
                // The same fixture can occur in many rows and blocks; all of them add to one
                // object, made at its first appearance.
                if (!m_mapTotals.Lookup(fixture, pFound)) {
                    pFound = new TotalFixture(totals);
                    m_mapTotals.SetAt(fixture, pFound);
                }
                auto* pFixture = static_cast<TotalFixture*>(pFound);
                // Tested after the fixture is entered, so without a quantity column the fixtures
                // are still listed, with zero totals.
                if (quantityIndex < 0)
                    continue;
                for (int m = 0; m < m_nPeriods; ++m) {
                    // The m + 1 steps over the first group of period fields behind the group
                    // fields. With a block start of 10, two group fields and three period fields,
                    // period 0 reads from column 15 and period 1 from 18.
                    const int group = blockStart + grid.m_nGroupFieldCount + (m + 1) * grid.m_nPeriodFieldCount;
                    const CString text = grid.GetBlockCellText(row, static_cast<ROWCOL>(group + quantityIndex));
                    pFixture->m_Totals[b * static_cast<size_t>(m_nPeriods) + static_cast<size_t>(m)] +=
                        static_cast<float>(CAssortmentDoc::TrimStringAndConvert(text));
                }
            }
        }
    }
    // Rows 0 and 1 are the header, so three fixtures need a count of 4 and fill rows 2 to 4.
    m_pGrid->SetRowCount(static_cast<ROWCOL>(m_mapTotals.GetCount()) + 1);
    ROWCOL row = 2;
    for (POSITION pos = m_mapTotals.GetStartPosition(); pos; ++row) {
        CString name;
        CObject* pObject = nullptr;
        m_mapTotals.GetNextAssoc(pos, name, pObject);
        auto* pFixture = static_cast<TotalFixture*>(pObject);
        m_pGrid->SetValueRange(CGXRange(row, 0), name);
        // Slot t goes to column t + 1, matching BuildHeader: with three periods, block 1, period 2
        // is slot 5 and column 6.
        for (size_t t = 0; t < pFixture->m_Totals.size(); ++t)
            m_pGrid->SetValueRange(CGXRange(row, static_cast<ROWCOL>(t) + 1), pFixture->m_Totals[t]);
        // Freed while the map still holds the pointer, so the map must be emptied right after the
        // loop or the destructor would delete it again.
        delete pFixture;
    }
    m_mapTotals.RemoveAll();
}

void CFixtureSummary::OnOK() { CDialog::OnOK(); }

void CFixtureSummary::OnCancel() { CDialog::OnCancel(); }

void CFixtureSummary::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitDialog has found the grid.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    // The top 40 units of the client area stay free: a height of 600 leaves the grid 560.
    m_pGrid->MoveWindow(0, kBandHeight, cx, cy - kBandHeight);
    m_pGrid->Redraw();
}
