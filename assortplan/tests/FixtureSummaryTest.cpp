// The fixture summary over a softlines grid as its layout describes it: one row per fixture
// named in any sub-assortment block ("None" names none), each block's per-period quantities
// totalled as the cells show them, the plan's periods as labels, a sub-assortment without
// stores without columns, and the grid kept below the button band when the dialog is resized.
#include "PlanWindowFixture.h"

#include "productgrids/FixtureSummary.h"
#include "productgrids/SoftBlockLayout.h"

#include "AssortmentDoc.h"
#include "cluster/SubAssortmentSet.h"

#include "FieldIdConv.h"
#include "GridCfg.h"

#include "GXRange.h"
#include "GXStyle.h"
#include "TessGridWnd.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using testsupport::DialogScript;

// A softlines grid's cells as a table: two fixed columns, one period field group of totals
// ahead of the blocks, each block the fixture and one other sub-assortment field, then the
// period-total group and one group per period of an other field and the quantity.
class CSoftCellsTable : public CSoftBlockLayout {
public:
    explicit CSoftCellsTable(int periods)
    {
        m_fixture.SetFieldId(CFieldIdConv::AppField2MapField(920, static_cast<HL_TYPE>(10), 0x20000));
        m_quantity.SetFieldId(CFieldIdConv::AppField2MapField(981, static_cast<HL_TYPE>(10), 0x40000));
        m_arrGroupFields = {&m_fixture, &m_other};
        m_nGroupFieldCount = 2;
        m_arrPeriodFields = {&m_other, &m_quantity};
        m_nPeriodFieldCount = 2;
        m_nFirstGroupCol = 2 + m_nPeriodFieldCount;
        m_nGroupWidth = m_nGroupFieldCount + m_nPeriodFieldCount * (periods + 1);
    }
    ROWCOL GetBlockRowCount() const override { return m_nRows; }
    CString GetBlockCellText(ROWCOL nRow, ROWCOL nCol) const override
    {
        const auto found = m_cells.find({nRow, nCol});
        return found == m_cells.end() ? CString() : CString(found->second.c_str());
    }
    // Block b's (from 0) fixture and its quantity of each period, as the row shows them.
    void SetRow(ROWCOL row, int block, const std::string& fixture, const std::vector<std::string>& quantities)
    {
        m_nRows = std::max(m_nRows, row);
        const int start = m_nFirstGroupCol + block * m_nGroupWidth;
        m_cells[{row, static_cast<ROWCOL>(start)}] = fixture;
        for (size_t m = 0; m < quantities.size(); ++m) {
            const int group = start + m_nGroupFieldCount + static_cast<int>(m + 1) * m_nPeriodFieldCount;
            m_cells[{row, static_cast<ROWCOL>(group)}] = "999";  // the other period field
            m_cells[{row, static_cast<ROWCOL>(group + 1)}] = quantities[m];
        }
    }

private:
    CFieldDef m_fixture, m_quantity, m_other;
    std::map<std::pair<ROWCOL, ROWCOL>, std::string> m_cells;
    ROWCOL m_nRows = 2;
};

class FixtureSummaryTest : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        Execute("DELETE FROM tsyapp.period_lkup WHERE period_lkup_id IN (9101, 9102);"
                "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_year, period_id,"
                " period_label) VALUES (9101, 'Week', 'Week 7 2026', 2026, 7, 'W7'),"
                " (9102, 'Week', 'A rather long name of a week', 2026, 12, 'W12')");
        // The plan lists the later week first: the labels follow year and number.
        m_periods.AddTail(new long(9102));
        m_periods.AddTail(new long(9101));
        m_doc.m_pPlanPeriods = &m_periods;
        // Three sub-assortments, the second without stores.
        CSubAssortmentSet& set = *m_doc.m_pSubAssortmentSet;
        set.SetCount(3);
        set.GetEntry(1).storeCount = 3;
        set.GetEntry(2).storeCount = 0;
        set.GetEntry(3).storeCount = 2;
    }
    void TearDown() override
    {
        m_doc.m_pPlanPeriods = nullptr;
        while (!m_periods.IsEmpty())
            delete static_cast<long*>(m_periods.RemoveHead());
        Execute("DELETE FROM tsyapp.period_lkup WHERE period_lkup_id IN (9101, 9102)");
        PlanWindowTest::TearDown();
    }
    // The summary run over the table; the action sees it open.
    void Run(CSoftCellsTable& table, const std::function<void(CFixtureSummary&)>& action)
    {
        DialogScript dialogs;
        dialogs.OnDialog(CFixtureSummary::IDD, [&](CDialog& dialog) {
            auto& summary = dynamic_cast<CFixtureSummary&>(dialog);
            action(summary);
            testsupport::ClickButton(dialog, IDOK);
        });
        CFixtureSummary summary(&m_doc, &table, nullptr);
        EXPECT_EQ(summary.DoModal(), IDOK);
    }
    // The row of each fixture name: its totals by column.
    static std::map<std::string, std::vector<double>> Rows(CTessGridWnd& grid)
    {
        std::map<std::string, std::vector<double>> rows;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r) {
            std::vector<double>& totals = rows[static_cast<LPCTSTR>(grid.GetValueRowCol(r, 0))];
            for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
                totals.push_back(std::atof(grid.GetValueRowCol(r, c)));
        }
        return rows;
    }

    CAssortmentDoc m_doc;
    CPtrList m_periods;
};

}  // namespace

TEST_F(FixtureSummaryTest, EachFixtureTotalsItsBlocksPeriodsAsTheCellsShowThem)
{
    CSoftCellsTable table(2);
    // Blocks: sub-assortment 1 (block 0) and 3 (block 1); 2 has no stores and no block.
    table.SetRow(3, 0, "Gondola", {"1,250", "2"});
    table.SetRow(3, 1, "Gondola", {"$3.50", "1"});
    table.SetRow(4, 0, "None", {"100", "100"});
    table.SetRow(4, 1, "Endcap", {"4", "5"});
    table.SetRow(5, 0, "Endcap", {"10", "0"});
    table.SetRow(5, 1, "None", {"7", "7"});
    const CSubAssortmentSet& set = *m_doc.m_pSubAssortmentSet;
    Run(table, [&](CFixtureSummary& summary) {
        ASSERT_NE(summary.m_pGrid, nullptr);
        CTessGridWnd& grid = *summary.m_pGrid;
        ASSERT_EQ(summary.m_nPeriods, 2);
        EXPECT_EQ(summary.PeriodLabel(0), "2026-07-Week 7 2026(W7)");
        EXPECT_EQ(summary.PeriodLabel(1), CString(std::string("2026-12-A rather long name of a week(W12)").substr(0, 29).c_str()))
            << "cut to 29 characters";
        EXPECT_EQ(grid.GetColCount(), 4u) << "two blocks of two periods, none for the sub-assortment without stores";
        EXPECT_EQ(grid.GetValueRowCol(0, 1), set.GetEntry(1).description);
        EXPECT_EQ(grid.GetValueRowCol(0, 3), set.GetEntry(3).description);
        EXPECT_EQ(grid.GetValueRowCol(1, 1), "2026-07-Week 7 2026(W7)");
        EXPECT_EQ(grid.GetValueRowCol(1, 3), "2026-07-Week 7 2026(W7)");
        const CGXStyle& title = grid.LookupStyleRowCol(0, 3);
        EXPECT_EQ(title.GetInterior().GetColor(), set.GetEntry(3).color);
        EXPECT_EQ(title.GetTextColor(), ~set.GetEntry(3).color & 0xFFFFFF);
        CGXRange covered;
        ASSERT_NE(grid.GetCoveredCellsRowCol(0, 3, covered), nullptr);
        EXPECT_EQ(covered.right, 4u) << "the name over its periods";
        const auto rows = Rows(grid);
        EXPECT_EQ(rows.size(), 2u) << "one row per fixture, \"None\" names none";
        EXPECT_EQ(rows.at("Gondola"), (std::vector<double>{1250, 2, 3.5, 1}));
        EXPECT_EQ(rows.at("Endcap"), (std::vector<double>{10, 0, 4, 5}));
        EXPECT_TRUE(summary.m_mapTotals.IsEmpty()) << "freed as the rows were written";
        // The sub-assortment's name is drawn over its periods in its colour.
        grid.Invalidate(TRUE);
        grid.UpdateWindow();
        testsupport::ProcessPendingEvents();
        const QImage picture = testsupport::ClientPicture(grid);
        picture.save(QDir::temp().filePath("assortplan_fixture_summary.png"));
        const CRect header = grid.CalcRectFromRowColEx(0, 3);
        const QRgb corner = picture.pixel(header.left + 3, header.top + 3);
        EXPECT_EQ(RGB(qRed(corner), qGreen(corner), qBlue(corner)), set.GetEntry(3).color);

        // Resized, the grid fills the window below the 40-pixel band of the OK button.
        summary.MoveWindow(0, 0, 640, 420);
        CRect client, rect;
        summary.GetClientRect(&client);
        grid.GetWindowRect(&rect);
        summary.ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(0, CFixtureSummary::kBandHeight, client.right, client.bottom));
    });
}

TEST_F(FixtureSummaryTest, WithoutPeriodsOrAFixtureColumnThereAreNoValueColumnsOrRows)
{
    CSoftCellsTable table(2);
    table.SetRow(3, 0, "Gondola", {"1", "2"});
    CPtrList none;
    m_doc.m_pPlanPeriods = &none;
    Run(table, [&](CFixtureSummary& summary) {
        EXPECT_EQ(summary.m_nPeriods, 0);
        EXPECT_EQ(summary.m_pGrid->GetColCount(), 0u) << "no value columns";
        // The second block's row shows no fixture: an empty name is a fixture of its own.
        EXPECT_EQ(summary.m_pGrid->GetRowCount(), 3u) << "the two fixtures without totals";
    });
    m_doc.m_pPlanPeriods = &m_periods;
    table.m_arrGroupFields.clear();
    table.m_nGroupFieldCount = 0;
    Run(table, [&](CFixtureSummary& summary) {
        EXPECT_EQ(summary.m_pGrid->GetColCount(), 4u);
        EXPECT_EQ(summary.m_pGrid->GetRowCount(), 1u) << "no fixture column, no fixture rows";
    });
}
