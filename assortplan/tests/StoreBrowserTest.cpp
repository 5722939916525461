// The store browser of the cluster analysis on the sample's in-progress cereal plan, opened and
// fed as a planner does: Browse, then a click on a store's bubble or on cells. Its rows follow
// the store layout set (here with the stores' sales and units by category added); one store
// shows its own values, several the sums or averages of their category and total rows; the
// category box and "Summary" filter the category rows; resizing keeps the controls' band.
#include "ClusterAnalysisFixture.h"

#include "cluster/StoreBrowser.h"
#include "workflow/IdText.h"

#include "DV.h"
#include "MapField.h"

#include "TessGridWnd.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using plantest::kBubbleSales;
const WORD kUnitsField = 29177;  // market financials, measure2; averaged in this suite
const long kCereal = 31;
const long kCrisps = 32;
const long kDogFood = 33;  // a category of the plan without history rows

class StoreBrowserTest : public plantest::ClusterAnalysisTest {
protected:
    void SetUp() override
    {
        // The plan takes two more categories; the browser's layout lists the stores' name and
        // main space, then their sales and units; units are averaged over stores.
        Execute("DELETE FROM tsydata.spx_cat WHERE spx_cat_id IN (9931, 9932);"
                "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status, target_sales,"
                " target_units, target_margin) VALUES (9931, 3, 4, 33, 1, 0, 0, 0), (9932, 3, 4, 32, 1, 0, 0, 0);"
                "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 10 AND field_pos > 3;"
                "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width,"
                " shown, frozen, summary_kind) VALUES (10, 4, 4, 19133, 'Sales', 12, 1, 0, 0),"
                " (10, 4, 5, 29177, 'Units', 12, 1, 0, 0);"
                "UPDATE tsyapp.map_fields SET summary_type = 2 WHERE field_id = 29177;" +
                plantest::HistoryMonthsSql());
        ClusterAnalysisTest::SetUp();
    }
    void TearDown() override
    {
        ClusterAnalysisTest::TearDown();
        Execute("DELETE FROM tsydata.spx_cat WHERE spx_cat_id IN (9931, 9932);"
                "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 10 AND field_pos > 3;"
                "UPDATE tsyapp.map_fields SET summary_type = 0 WHERE field_id = 29177;"
                "DELETE FROM tsydata.spx_periods WHERE spx_periods_id > 9900;"
                "DELETE FROM tsyapp.period_lkup WHERE period_lkup_id BETWEEN 2501 AND 2512;");
    }

    // The analysis with its browser shown by the Browse command.
    CStoreBrowser* OpenBrowser()
    {
        m_pView = OpenAnalysis();
        if (!m_pView)
            return nullptr;
        m_pView->SendMessage(WM_COMMAND, 32975);
        CStoreBrowser* pBrowser = m_pView->GetStoreBrowser();
        if (pBrowser)
            m_pGrid = pBrowser->GetGrid();
        return m_pGrid ? pBrowser : nullptr;
    }

    // One row of the browser's grid as it shows.
    struct Row {
        std::string title, kind, value;
        long category = 0;
        WORD field = 0;
        bool hidden = false;
    };
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (ROWCOL r = 1; r <= m_pGrid->GetRowCount(); ++r) {
            Row row;
            row.title = testsupport::Str(m_pGrid->GetValueRowCol(r, 0));
            row.kind = testsupport::Str(m_pGrid->GetValueRowCol(r, CStoreBrowser::COL_KIND));
            row.category = std::atol(m_pGrid->GetValueRowCol(r, CStoreBrowser::COL_CATEGORY));
            row.field = static_cast<WORD>(std::atol(m_pGrid->GetValueRowCol(r, CStoreBrowser::COL_FIELD)));
            row.value = testsupport::Str(m_pGrid->GetValueRowCol(r, CStoreBrowser::COL_VALUE));
            row.hidden = m_pGrid->IsRowHidden(r) != 0;
            rows.push_back(row);
        }
        return rows;
    }
    // The row of a kind, field and category; fails when there is none.
    Row Find(const char* kind, WORD field, long category = 0) const
    {
        for (const Row& row : Rows())
            if (row.kind == kind && row.field == field && row.category == category)
                return row;
        ADD_FAILURE() << "no row " << kind << " " << field << " " << category;
        return Row();
    }
    ROWCOL RowNumber(const char* kind, WORD field, long category = 0) const
    {
        const std::vector<Row> rows = Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kind && rows[i].field == field && rows[i].category == category)
                return static_cast<ROWCOL>(i + 1);
        return 0;
    }

    // The history of a market measure of stores in one category (0: every category of the
    // plan), summed straight from the table over the plan's history periods.
    double History(const char* column, const std::vector<long>& stores, long category) const
    {
        std::string periods, ids;
        for (POSITION pos = m_pDoc->m_pHistoryPeriods ? m_pDoc->m_pHistoryPeriods->GetHeadPosition() : nullptr; pos;)
            periods += (periods.empty() ? "" : ",") + std::to_string(*static_cast<const long*>(m_pDoc->m_pHistoryPeriods->GetNext(pos)));
        for (long id : stores)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        const std::string categories = category ? std::to_string(category) : "31,32,33";
        return std::stod(Query(std::string("SELECT coalesce(sum(") + column + "), 0) FROM tsydata.mfinc WHERE loc_level = 4"
                               " AND merch_level = 4 AND loc_id IN (" + ids + ") AND merch_id IN (" + categories +
                               ") AND time_id IN (" + (periods.empty() ? "-1" : periods) + ")"));
    }
    // A number as the browser writes a field's value.
    std::string Shown(WORD fieldId, double number) const
    {
        const CMapField* pField = m_app->GetMapField(fieldId);
        EXPECT_NE(pField, nullptr);
        if (!pField)
            return "";
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        value.SetNum(number);
        return testsupport::Str(value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals()));
    }
    // The store's own field value as a text of its field's format.
    std::string StoreText(CStore& store, WORD fieldId) const
    {
        const CMapField* pField = m_app->GetMapField(fieldId);
        CDV value;
        store.GetValue(pField, value, 0, HL_STORE);
        const int type = pField->GetDataType();
        return testsupport::Str(type == 1 || type == 2 || type == 3
                                    ? value.GetString()
                                    : value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals()));
    }
    WORD StoreField(const char* title) const
    {
        for (const Row& row : Rows())
            if (row.kind == "H" && row.title == title)
                return row.field;
        ADD_FAILURE() << "no field row " << title;
        return 0;
    }
    static void Click(CWnd& view, CPoint point) { ClusterAnalysisTest::Click(view, point, point); }

    CClusterView* m_pView = nullptr;
    CTessGridWnd* m_pGrid = nullptr;
};

}  // namespace

TEST_F(StoreBrowserTest, TheRowsFollowTheLayoutWithAHeaderACategoryRowEachAndATotalForMarketFields)
{
    CStoreBrowser* pBrowser = OpenBrowser();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_TRUE(pBrowser->IsWindowVisible());
    CString caption;
    pBrowser->GetWindowText(caption);
    EXPECT_EQ(testsupport::Str(caption), "Store Browser");
    ASSERT_NE(m_pDoc->m_pCategoryList, nullptr);
    std::vector<std::pair<long, std::string>> categories;
    for (POSITION pos = m_pDoc->m_pCategoryList->GetHeadPosition(); pos;) {
        const auto* pCategory = static_cast<const CIdText*>(m_pDoc->m_pCategoryList->GetNext(pos));
        categories.emplace_back(pCategory->GetId(), testsupport::Str(pCategory->GetText()));
    }
    ASSERT_EQ(categories.size(), 3u) << "the plan's categories";

    // The code, name and main space are field rows; sales and units each a header without a
    // field, the plan's categories in its order, a total.
    std::vector<std::string> expected = {"H Code", "H Store", "H Main Space"};
    for (const char* measure : {"Sales", "Units"}) {
        expected.push_back(std::string("H ") + measure);
        for (const auto& [id, name] : categories)
            expected.push_back("D " + name);
        expected.push_back(std::string("T ") + measure);
    }
    std::vector<std::string> shown;
    for (const Row& row : Rows()) {
        shown.push_back(row.kind + " " + row.title);
        EXPECT_FALSE(row.hidden) << row.title;
        EXPECT_EQ(row.value, "") << "no store picked yet: " << row.title;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Find("H", 0).title, "Sales") << "a market field's header row has field id 0";
    EXPECT_EQ(Find("D", kBubbleSales, kCrisps).title, "CRS - Crisps & Snacks");
    EXPECT_TRUE(m_pGrid->IsRowHidden(0));
    for (ROWCOL col : {1, 2, 3})
        EXPECT_TRUE(m_pGrid->IsColHidden(col)) << col;
    EXPECT_EQ(m_pGrid->GetColWidth(0), 200);

    // Field titles on cyan, totals in bold 8-point "MS Sans Serif", numbers to the right.
    CGXStyle style;
    m_pGrid->ComposeStyleRowCol(RowNumber("H", 0), 0, &style);
    EXPECT_EQ(style.GetInterior().GetColor(), 0xFFFF00u);
    CGXStyle total;
    m_pGrid->ComposeStyleRowCol(RowNumber("T", kBubbleSales), 0, &total);
    EXPECT_TRUE(total.GetFont().GetBold());
    EXPECT_EQ(testsupport::Str(total.GetFont().GetFaceName()), "MS Sans Serif");
    EXPECT_EQ(total.GetFont().GetSize(), 8);
    CGXStyle value;
    m_pGrid->ComposeStyleRowCol(RowNumber("D", kBubbleSales, kCereal), CStoreBrowser::COL_VALUE, &value);
    EXPECT_EQ(value.GetHorizontalAlignment(), static_cast<DWORD>(DT_RIGHT));
    CGXStyle name;
    m_pGrid->ComposeStyleRowCol(1, CStoreBrowser::COL_VALUE, &name);
    EXPECT_EQ(name.GetHorizontalAlignment(), static_cast<DWORD>(DT_LEFT)) << "the store's name";

    // The category box: the plan's categories and "All Categories", in alphabetical order,
    // "All Categories" chosen.
    auto* pBox = static_cast<CComboBox*>(pBrowser->GetDlgItem(CStoreBrowser::IDC_CATEGORY));
    ASSERT_NE(pBox, nullptr);
    std::vector<std::string> entries;
    for (int i = 0; i < pBox->GetCount(); ++i) {
        CString text;
        pBox->GetLBText(i, text);
        entries.push_back(testsupport::Str(text));
    }
    std::vector<std::string> sorted = {"All Categories"};
    for (const auto& [id, category] : categories)
        sorted.push_back(category);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(entries, sorted);
    ASSERT_GE(pBox->GetCurSel(), 0);
    CString chosen;
    pBox->GetLBText(pBox->GetCurSel(), chosen);
    EXPECT_EQ(testsupport::Str(chosen), "All Categories");
    EXPECT_EQ(pBox->GetItemData(pBox->GetCurSel()), 0u);
    testsupport::SaveScreenshot(*pBrowser, "assortplan_store_browser_empty");
}

TEST_F(StoreBrowserTest, OneStoreShowsItsFieldsAndItsCategoryValuesSeveralTheirSumsOrAverages)
{
    CStoreBrowser* pBrowser = OpenBrowser();
    ASSERT_NE(pBrowser, nullptr);
    CAxisStoreList& list = *m_pDoc->m_pStoreList;
    ASSERT_GE(list.m_XStores.size(), 2u);

    // One store, picked on its bubble.
    CStore* pStore = list.m_XStores.front();
    Click(*m_pView, SlotOf(*m_pView, *pStore).CenterPoint());
    ASSERT_EQ(pBrowser->GetPickedStores(), std::vector<CStore*>{pStore});
    EXPECT_EQ(Find("H", StoreField("Store")).value, StoreText(*pStore, StoreField("Store")));
    EXPECT_FALSE(Find("H", StoreField("Store")).value.empty());
    EXPECT_EQ(Find("H", StoreField("Main Space")).value, StoreText(*pStore, StoreField("Main Space")));
    EXPECT_EQ(Find("H", 0).value, " ") << "the header row of a market field has no value";
    const double cereal = History("measure1", {pStore->m_StoreId}, kCereal);
    const double crisps = History("measure1", {pStore->m_StoreId}, kCrisps);
    EXPECT_GT(cereal, 0);
    EXPECT_GT(crisps, 0);
    EXPECT_EQ(Find("D", kBubbleSales, kCereal).value, Shown(kBubbleSales, cereal));
    EXPECT_EQ(Find("D", kBubbleSales, kCrisps).value, Shown(kBubbleSales, crisps));
    EXPECT_EQ(Find("D", kBubbleSales, kDogFood).value, Shown(kBubbleSales, 0)) << "no history adds 0";
    EXPECT_EQ(Find("T", kBubbleSales).value, Shown(kBubbleSales, cereal + crisps));
    const double units = History("measure2", {pStore->m_StoreId}, kCereal);
    EXPECT_EQ(Find("D", kUnitsField, kCereal).value, Shown(kUnitsField, units)) << "one store's average is its value";
    testsupport::SaveScreenshot(*pBrowser, "assortplan_store_browser_one_store");

    // The included stores of every cell, picked by clicks on the cells outside the bubbles
    // (Ctrl adds a cell).
    std::vector<long> members;
    for (CStore* p : list.m_XStores)
        members.push_back(p->m_StoreId);
    auto pickAll = [&] {
        for (int cell = 0; cell < m_pView->GetXGroups() * m_pView->GetYGroups(); ++cell) {
            const CRect rect = m_pView->CellRect(cell);
            const CPoint corner(rect.left + 3, rect.top + 3);
            m_pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | (cell ? MK_CONTROL : 0), MAKELPARAM(corner.x, corner.y));
            m_pView->SendMessage(WM_LBUTTONUP, cell ? MK_CONTROL : 0, MAKELPARAM(corner.x, corner.y));
        }
    };
    pickAll();
    ASSERT_EQ(pBrowser->GetPickedStores().size(), members.size());
    EXPECT_EQ(Find("H", StoreField("Store")).value, " ") << "store rows stay blank for several stores";
    EXPECT_EQ(Find("H", StoreField("Main Space")).value, " ");
    const double n = static_cast<double>(members.size());
    EXPECT_EQ(Find("D", kBubbleSales, kCereal).value, Shown(kBubbleSales, History("measure1", members, kCereal)));
    EXPECT_EQ(Find("D", kBubbleSales, kDogFood).value, Shown(kBubbleSales, 0));
    EXPECT_EQ(Find("T", kBubbleSales).value, Shown(kBubbleSales, History("measure1", members, 0)));
    // Units are averaged: over the stores in a category row (a store without history counts),
    // over every category entry of every store in the total row.
    EXPECT_EQ(Find("D", kUnitsField, kCrisps).value, Shown(kUnitsField, History("measure2", members, kCrisps) / n));
    EXPECT_EQ(Find("D", kUnitsField, kDogFood).value, Shown(kUnitsField, 0));
    int entries = 0;
    for (CStore* p : list.m_XStores)
        entries += static_cast<int>(p->m_pXKeyedCells->GetCount());
    ASSERT_GT(entries, 0);
    EXPECT_EQ(Find("T", kUnitsField).value, Shown(kUnitsField, History("measure2", members, 0) / entries));

    // An excluded store leaves the pick.
    pStore->m_Included = 0;
    pickAll();
    EXPECT_EQ(pBrowser->GetPickedStores().size(), members.size() - 1);
    pStore->m_Included = 1;
}

TEST_F(StoreBrowserTest, TheCategoryBoxAndSummaryChooseTheCategoryRowsShown)
{
    CStoreBrowser* pBrowser = OpenBrowser();
    ASSERT_NE(pBrowser, nullptr);
    auto* pBox = static_cast<CComboBox*>(pBrowser->GetDlgItem(CStoreBrowser::IDC_CATEGORY));
    ASSERT_NE(pBox, nullptr);
    auto entry = [&](const char* text) { return pBox->FindStringExact(-1, text); };
    // The rows shown besides the field rows: kind and category of each.
    auto shownRows = [&] {
        std::vector<std::string> shown;
        for (const Row& row : Rows())
            if (!row.hidden && row.kind != "H")
                shown.push_back(row.kind + std::to_string(row.category));
        return shown;
    };
    // The plan's order of categories gives the rows' order under each market field.
    std::vector<std::string> all;
    for (POSITION pos = m_pDoc->m_pCategoryList->GetHeadPosition(); pos;)
        all.push_back("D" + std::to_string(static_cast<const CIdText*>(m_pDoc->m_pCategoryList->GetNext(pos))->GetId()));
    ASSERT_EQ(all.size(), 3u);
    all.push_back("T0");
    const std::vector<std::string> one = all;
    all.insert(all.end(), one.begin(), one.end());
    struct Case {
        const char* entry;
        bool summary;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"CRS - Crisps & Snacks", false, {"D32", "T0", "D32", "T0"}},
        {"All Categories", false, all},
        {"CER - Cereal", true, {"T0", "T0"}},
        {"All Categories", true, {"T0", "T0"}},
        {"CER - Cereal", false, {"D31", "T0", "D31", "T0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.summary ? " summary" : ""));
        if ((pBrowser->IsDlgButtonChecked(CStoreBrowser::IDC_SUMMARY) != 0) != c.summary)
            testsupport::ClickButton(*pBrowser, CStoreBrowser::IDC_SUMMARY);
        EXPECT_EQ(pBrowser->IsDlgButtonChecked(CStoreBrowser::IDC_SUMMARY) != 0, c.summary);
        const int index = entry(c.entry);
        ASSERT_GE(index, 0);
        testsupport::ChooseEntry(*pBrowser, CStoreBrowser::IDC_CATEGORY, index);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(shownRows(), c.rows);
        for (const Row& row : Rows())
            if (row.kind == "H")
                EXPECT_FALSE(row.hidden) << row.title;
    }
    testsupport::SaveScreenshot(*pBrowser, "assortplan_store_browser_filtered");
}

TEST_F(StoreBrowserTest, ResizingKeepsTheControlsInTheTopBandAndStretchesTheGrid)
{
    CStoreBrowser* pBrowser = OpenBrowser();
    ASSERT_NE(pBrowser, nullptr);
    for (const CSize size : {CSize(700, 500), CSize(420, 300), CSize(900, 640)}) {
        SCOPED_TRACE(size.cx);
        pBrowser->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        testsupport::ProcessPendingEvents();
        CRect client;
        pBrowser->GetClientRect(&client);
        CRect grid;
        m_pGrid->GetWindowRect(&grid);
        pBrowser->ScreenToClient(&grid);
        EXPECT_EQ(grid, CRect(0, 40, client.Width(), client.Height()));
        for (int id : {CStoreBrowser::IDC_FIELDS, CStoreBrowser::IDC_CATEGORY, CStoreBrowser::IDC_SUMMARY}) {
            CWnd* pControl = pBrowser->GetDlgItem(id);
            ASSERT_NE(pControl, nullptr);
            CRect rect;
            pControl->GetWindowRect(&rect);
            pBrowser->ScreenToClient(&rect);
            EXPECT_GE(rect.top, 0) << id;
            EXPECT_LE(id == CStoreBrowser::IDC_CATEGORY ? rect.top + 24 : rect.bottom, 40) << id;
        }
    }
}

TEST_F(StoreBrowserTest, ClosingHidesTheBrowserAndTheNextBrowseShowsItAgainWithItsStores)
{
    CStoreBrowser* pBrowser = OpenBrowser();
    ASSERT_NE(pBrowser, nullptr);
    CStore* pStore = m_pDoc->m_pStoreList->m_XStores.front();
    Click(*m_pView, SlotOf(*m_pView, *pStore).CenterPoint());
    const std::string total = Find("T", kBubbleSales).value;
    pBrowser->SendMessage(WM_CLOSE);
    EXPECT_FALSE(pBrowser->IsWindowVisible());
    EXPECT_EQ(CBubbleView::s_bBrowserShown, 0);
    m_pView->SendMessage(WM_COMMAND, 32975);
    EXPECT_EQ(m_pView->GetStoreBrowser(), pBrowser) << "the same browser";
    EXPECT_TRUE(pBrowser->IsWindowVisible());
    EXPECT_EQ(pBrowser->GetPickedStores(), std::vector<CStore*>{pStore});
    EXPECT_EQ(Find("T", kBubbleSales).value, total);
    // Enter leaves it open; Browse hides it.
    pBrowser->SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(pBrowser->IsWindowVisible());
    m_pView->SendMessage(WM_COMMAND, 32975);
    EXPECT_FALSE(pBrowser->IsWindowVisible());
}
