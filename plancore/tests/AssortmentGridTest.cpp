// The assortment grids on the sample database under the offscreen platform: the BPT
// assortment layout plan of a BPT with its placed products grey, its statement, sorting,
// subtotals and update hints; the row menu that opens the planogram and selects the products.
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DatabaseDoc.h"

#include "FilterExp.h"
#include "GridCfg.h"
#include "SortDef.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "Layout.h"
#include "SelectionManager.h"
#include "VObject.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaFixture.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"
#include "window/WindowRecord.h"
#include "helpers/GlobalViews.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const long kBpt = 92001;
const long kCerealAssortment = 1;

class AssortmentGrids : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The sample's merchandise ends at level 4: the BPTs name level-4 members.
        s_sample->Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (-1, 'AUTO_MERCH_LEVEL_LOW', '4');"
                          // One of the BPT's products taken off its shelf: its category's SKU unplaced.
                          "UPDATE tsydata.lv10loc SET placed = 0 WHERE lv10loc_id = (SELECT min(lv10loc_id)"
                          " FROM tsydata.lv10loc WHERE lv7loc_id = 92001)");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { Open(); }
    void Open()
    {
        OpenApp(*s_sample, "oxel_assortgrids", "planner pw 2 2 dsn u p");
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override { CloseApp(); }

    CView* ActiveView() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    }
    CBptAssortmentGridView* OpenBpt(long assortment, long section)
    {
        CBptAssortmentGridView::SetBptAssortmentId({assortment, section});
        if (!m_app->OnDbDocOpen(nullptr, DBDOC_BPT_ASSORTMENT, HL_SECTION, 0, nullptr))
            return nullptr;
        return dynamic_cast<CBptAssortmentGridView*>(ActiveView());
    }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // The rows the grid should list: the assortment's SKUs of the BPT's member, each with its
    // placements on the BPT (or none).
    static std::string BptRows(const std::string& extra = "")
    {
        return "SELECT count(*) FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id"
               " LEFT JOIN tsydata.lv10loc l ON l.lv10mast_id = s.lv10mast_id AND l.lv10merch_id = s.lv10merch_id"
               " AND l.lv7loc_id = " + std::to_string(kBpt) + " AND l.placed = 1"
               " WHERE s.assortment_id = " + std::to_string(kCerealAssortment) + " AND s.clearance = 0"
               " AND m.lv4ctree_id = (SELECT merch_id FROM tsydata.bpt_mast WHERE lv7loc_id = " + std::to_string(kBpt) + ")" +
               extra;
    }
    static ROWCOL DataLines(CAssortmentGridBase& grid)
    {
        ROWCOL lines = 0;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            lines += grid.MapGridRowtoPlaneIndex(static_cast<int>(r)) >= 0 ? 1 : 0;
        return lines;
    }
    static int ColumnOf(CAssortmentGridBase& grid, const char* title)
    {
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
            if (grid.GetValueRowCol(0, c) == title)
                return static_cast<int>(c);
        return 0;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(AssortmentGrids, ABptGridListsTheAssortmentsProductsOfItsMemberWithThePlacedOnesGrey)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    const int expected = std::stoi(Query(BptRows()));
    const int placed = std::stoi(Query(BptRows(" AND l.lv10loc_id IS NOT NULL")));
    ASSERT_GT(placed, 0);
    ASSERT_LT(placed, expected) << "the sample's BPT holds some of its category's products, not all";
    EXPECT_EQ(static_cast<int>(DataLines(*pGrid)), expected);
    EXPECT_EQ(pGrid->GetValueRowCol(pGrid->GetRowCount(), 0), "Totals");
    EXPECT_EQ(pGrid->GetColWidth(0) > 0, true);
    CString title;
    pGrid->GetParentFrame()->GetWindowText(title);
    EXPECT_EQ(std::string(title), "BPT Assortment Layout Plan Viewer");
    const int upc = ColumnOf(*pGrid, "UPC");
    ASSERT_GT(upc, 0);

    // Each line grey exactly when its product stands on the BPT, every cell read-only.
    int grey = 0;
    ROWCOL greyRow = 0, plainRow = 0;
    for (ROWCOL r = 1; r <= static_cast<ROWCOL>(expected); ++r) {
        CGXStyle style;
        pGrid->ComposeStyleRowCol(r, static_cast<ROWCOL>(upc), &style);
        EXPECT_TRUE(style.GetReadOnly()) << r;
        const CCubeCell* pCell = pGrid->GetCubeCell(r);
        ASSERT_NE(pCell, nullptr);
        const bool isPlaced = CAssortmentGridBase::IsPlacedRecord(*pCell);
        const bool isGrey = style.GetIncludeInterior() && style.GetInterior().GetColor() == RGB(192, 192, 192);
        EXPECT_EQ(isGrey, isPlaced) << r;
        grey += isGrey ? 1 : 0;
        (isGrey ? greyRow : plainRow) = r;
    }
    EXPECT_EQ(grey, placed);

    // On the screen: the placed line's cells grey, the other's white.
    CRect placedRect = pGrid->CalcRectFromRowColEx(greyRow, static_cast<ROWCOL>(upc));
    CRect plainRect = pGrid->CalcRectFromRowColEx(plainRow, static_cast<ROWCOL>(upc));
    const QImage picture = testsupport::ClientPicture(*pGrid);
    testsupport::SaveScreenshot(*pGrid, "bpt-assortment-grid");
    EXPECT_EQ(QColor(picture.pixel(placedRect.right - 3, placedRect.CenterPoint().y)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(picture.pixel(plainRect.right - 3, plainRect.CenterPoint().y)), QColor(255, 255, 255));
}

TEST_F(AssortmentGrids, TheBptSelectHoldsItsConditionsOnlyWhileItRunsAndTheJoinValuesAfterwardsAreClear)
{
    struct Case {
        const char* level;
        const char* column;  // the product master's merchandise column of the level
    } cases[] = {{"4", "lv4ctree_id"}, {"3", "lv3ctree_id"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CloseApp();
        s_sample->Execute(std::string("UPDATE tsyapp.userpref SET value_1 = '") + c.level +
                          "' WHERE tsy_user_id = -1 AND key_1 = 'AUTO_MERCH_LEVEL_LOW'");
        Open();
        testsupport::TempDir folder;
        const fs::path previous = fs::current_path();
        fs::current_path(folder.path());
        std::ofstream("tessary.sql").close();
        CAppOptions::SetSaveSQL(TRUE);
        CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
        CAppOptions::SetSaveSQL(FALSE);
        fs::current_path(previous);
        ASSERT_NE(pGrid, nullptr);
        std::stringstream trace;
        trace << std::ifstream(folder.path() / "tessary.sql").rdbuf();
        const std::string text = trace.str();
        EXPECT_NE(text.find("left outer join  tsydata.lv10loc on"), std::string::npos) << text;
        EXPECT_NE(text.find("and 92001 = tsydata.lv10loc.lv7loc_id"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("LV10MAST.") + c.column + "  = 31 "), std::string::npos) << text;
        EXPECT_NE(text.find("LV10SPX_SKU.clearance  = 0 "), std::string::npos) << text;
        EXPECT_NE(text.find("LV10SPX_SKU.assortment_id  = 1 "), std::string::npos) << text;
        // The caller's filter keeps none of the BPT's conditions; the join values are clear.
        EXPECT_EQ(pGrid->GetFilterForLevel(HL_PRODUCT).GetNumFieldIds(), 0);
        EXPECT_EQ(m_app->m_bBptAssortContext, 0);
        EXPECT_EQ(m_app->m_lBptPogLocId, 0);
    }
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '4' WHERE tsy_user_id = -1 AND key_1 = 'AUTO_MERCH_LEVEL_LOW'");
}

TEST_F(AssortmentGrids, ASectionWithoutBptRecordShowsAnEmptyGrid)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, 1011);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(DataLines(*pGrid), 0u);
    EXPECT_EQ(m_app->m_bBptAssortContext, 0);
}

TEST_F(AssortmentGrids, SortingTheSameColumnsAgainFlipsTheOrderAndSubtotalsGroupByTheFirstKey)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    const int retail = ColumnOf(*pGrid, "Retail");
    ASSERT_GT(retail, 0);
    const ROWCOL records = DataLines(*pGrid);
    auto values = [&]() {
        std::vector<double> out;
        for (ROWCOL r = 1; r <= records; ++r) {
            CString text = pGrid->GetValueRowCol(r, static_cast<ROWCOL>(retail));
            std::string digits;
            for (const char ch : std::string(static_cast<LPCTSTR>(text)))
                if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-')
                    digits += ch;
            out.push_back(std::atof(digits.c_str()));
        }
        return out;
    };
    pGrid->SelectRange(CGXRange().SetCols(static_cast<ROWCOL>(retail)));
    pGrid->SendMessage(WM_COMMAND, 109);
    std::vector<double> up = values();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    pGrid->SendMessage(WM_COMMAND, 109);
    std::vector<double> down = values();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    EXPECT_NE(up, down);

    // Subtotals by the retail price: one "SubTotal" line after each run of equal prices.
    pGrid->m_bSubTotals = TRUE;
    pGrid->LoadData();
    std::set<double> distinct(up.begin(), up.end());
    int subTotals = 0;
    for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r)
        subTotals += pGrid->GetValueRowCol(r, 0) == "SubTotal" ? 1 : 0;
    EXPECT_EQ(subTotals, static_cast<int>(distinct.size()));
    EXPECT_EQ(pGrid->GetValueRowCol(pGrid->GetRowCount(), 0), "Totals");
    EXPECT_EQ(pGrid->GetValueRowCol(1, 0), "1");
    EXPECT_EQ(DataLines(*pGrid), records);
    // Summary only: the record lines hidden, the summary lines shown.
    pGrid->m_bSummaryOnly = TRUE;
    pGrid->LoadData();
    for (ROWCOL r = 1; r < pGrid->GetRowCount(); ++r)
        EXPECT_EQ(pGrid->IsRowHidden(r) != FALSE, pGrid->MapGridRowtoPlaneIndex(static_cast<int>(r)) >= 0) << r;
}

TEST_F(AssortmentGrids, OnlyTheReloadHintReloadsAndRedrawReadsTheRecordsAgain)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL before = DataLines(*pGrid);
    ASSERT_GT(before, 1u);
    // Another product of the member joins the assortment in the database.
    s_sample->Execute("UPDATE tsydata.lv10spx_sku SET clearance = 1 WHERE lv10spx_sku_id = (SELECT min(s.lv10spx_sku_id)"
                      " FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id"
                      " WHERE s.assortment_id = 1 AND m.lv4ctree_id = (SELECT merch_id FROM tsydata.bpt_mast"
                      " WHERE lv7loc_id = 92001))");
    for (LPARAM hint : {LPARAM(0), LPARAM(51824), LPARAM(1017)}) {
        pGrid->OnUpdate(nullptr, hint, nullptr);
        EXPECT_EQ(DataLines(*pGrid), before) << hint << ": no hint selects again";
    }
    // Ctrl+D, the main window's accelerator of Redraw, reads the records again.
    m_pMain->m_hAccelTable = ::LoadAccelerators(m_strings, MAKEINTRESOURCE(2));
    ASSERT_NE(m_pMain->m_hAccelTable, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, "\x04");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::ControlModifier);
    QCoreApplication::sendEvent(AfxGetClientWidget(pGrid->m_hWnd), &press);
    QCoreApplication::sendEvent(AfxGetClientWidget(pGrid->m_hWnd), &release);
    testsupport::PumpMessages();
    EXPECT_EQ(DataLines(*pGrid), before - 1);
    s_sample->Execute("UPDATE tsydata.lv10spx_sku SET clearance = 0");
}

TEST_F(AssortmentGrids, OpeningTheSameBptAssortmentAgainReusesTheOpenGrid)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    CBptAssortmentGridView::SetBptAssortmentId({kCerealAssortment, kBpt});
    pGrid->ReInitialize();
    EXPECT_EQ(ViewsOf<CBptAssortmentGridView>().size(), 1u);
    EXPECT_EQ(pGrid->GetSubAssortmentID(), kCerealAssortment);
    EXPECT_EQ(pGrid->GetPlanogramLocationID(), kBpt);
}

TEST_F(AssortmentGrids, TheRowMenuOffersViewPlanogramAndFindProductOnlyOnPlacedDataRows)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    ROWCOL placed = 0, unplaced = 0;
    for (ROWCOL r = 1; r <= DataLines(*pGrid); ++r)
        (CAssortmentGridBase::IsPlacedRecord(*pGrid->GetCubeCell(r)) ? placed : unplaced) = r;
    ASSERT_GT(placed, 0u);
    ASSERT_GT(unplaced, 0u);
    EXPECT_EQ(pGrid->GetPogLocID(0), 0);
    EXPECT_EQ(pGrid->GetPogLocID(pGrid->GetRowCount()), 0) << "the totals line";
    EXPECT_EQ(pGrid->GetPogLocID(unplaced), 0);
    ASSERT_EQ(pGrid->GetPogLocID(placed), 1);
    ASSERT_EQ(pGrid->m_PogsToOpen.size(), 1u);
    EXPECT_EQ(pGrid->m_PogsToOpen[0]->m_lId, kBpt);

    // The menu on a placed row: its two items with the BPT grid's strings.
    std::vector<std::string> items;
    AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([&items](HMENU hMenu, HWND) {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            char text[128] = {};
            ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(std::to_string(::GetMenuItemID(hMenu, i)) + " " + text);
        }
        return 0u;
    });
    const CRect cell = pGrid->CalcRectFromRowColEx(placed, 1);
    pGrid->OnRButtonClickedRowCol(placed, 1, 0, cell.CenterPoint());
    AfxSetPopupMenuHook(previous);
    EXPECT_EQ(items, (std::vector<std::string>{"50001 View Planogram", "0 ", "50002 Find Product"}));
    EXPECT_EQ(pGrid->m_nMenuRow, placed);
}

TEST_F(AssortmentGrids, FindProductOpensThePlanogramOnceAndSelectsOnlyTheChosenProducts)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    std::vector<ROWCOL> placed;
    for (ROWCOL r = 1; r <= DataLines(*pGrid); ++r)
        if (CAssortmentGridBase::IsPlacedRecord(*pGrid->GetCubeCell(r)))
            placed.push_back(r);
    ASSERT_GE(placed.size(), 2u);
    const long product = pGrid->GetCubeCell(placed[0])->GetLongValue(1001);
    // Two placed rows on the one BPT: it opens once.
    pGrid->SetSelection(0);
    pGrid->SelectRange(CGXRange().SetRows(placed[0]));
    pGrid->SelectRange(CGXRange().SetRows(placed[1]), TRUE, TRUE);
    ASSERT_EQ(pGrid->GetPogLocID(placed[0]), 1);
    EXPECT_EQ(pGrid->m_PogsToOpen.size(), 2u);
    pGrid->m_nMenuRow = placed[0];
    {
        pGrid->SendMessage(WM_COMMAND, 50002);
    }
    CLayout* pLayout = FindLayoutOfPlanogram(kBpt);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(ViewsOf<CLayout>().size(), 1u);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    EXPECT_GE(selection.GetCount(), 2);
    std::set<long> selected;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        VObject* pObject = selection.GetNextObject(pos);
        if (const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr)
            selected.insert(pCell->GetLongValue(2006));
    }
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_TRUE(selected.count(product));

    // Find Product again on one row: the layout is not opened again, the others unselected.
    pGrid->SetSelection(0);
    ASSERT_EQ(pGrid->GetPogLocID(placed[0]), 1);
    pGrid->m_nMenuRow = placed[0];
    pGrid->SendMessage(WM_COMMAND, 50002);
    EXPECT_EQ(ViewsOf<CLayout>().size(), 1u);
    std::set<long> after;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        VObject* pObject = selection.GetNextObject(pos);
        if (const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr)
            after.insert(pCell->GetLongValue(2006));
    }
    EXPECT_EQ(after, std::set<long>{product});
}

}  // namespace
