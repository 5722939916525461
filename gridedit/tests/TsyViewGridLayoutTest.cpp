// The base grid view over a grid layout on a real view in a frame window: column widths from
// the field definitions, whole-line selections, grey read-only cells, the header row's height,
// the status bar's position panes, the initial update with and without a layout or document,
// and the level switch.
#include "TsyViewGrid.h"

#include "CellControls.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "FilterExp.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXGridParam.h"
#include "afxwin.h"
#include "bars/StatusBar.h"
#include "controls/ComboBox.h"

#include "BoxRecorder.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Counts the level switches that reached the add dialog's dismissal.
class CCountingGrid : public CTsyViewGrid {
public:
    // Only counts and does not call the base version, so no real dialog is touched; the level
    // switch test reads the counter to see how far OnLevelChange came.
    void DismissAddDialog() override { ++m_nDismissed; }
    int m_nDismissed = 0;
};

// Builds a layout whose fields take the ids 1, 2, 3 and so on in list order, and hands its
// ownership to the caller. A negative width marks a hidden field: {"Hidden", -1} becomes a field
// with width 10 and show flag 0.
std::unique_ptr<CGridCfg> Layout(int level, std::initializer_list<std::pair<const char*, int>> fields)
{
    auto pCfg = std::make_unique<CGridCfg>(level, 1);
    WORD id = 1;
    for (const auto& [title, width] : fields) {
        auto pDef = std::make_unique<CFieldDef>();
        // The ids run with the grid's columns: "Price" is third in the product list, so it gets id
        // 3 and stands in column 3.
        pDef->SetFieldId(id++);
        pDef->SetFieldTitle(title);
        // A hidden field still gets a real width of 10, so a column width of 0 can only come from
        // the show flag and not from the stored width.
        pDef->SetFieldWidth(width < 0 ? 10 : width);
        pDef->SetFieldShow(width < 0 ? 0 : 1);
        pCfg->AddFieldDef(std::move(pDef));
    }
    return pCfg;
}

// SetUp makes the frame and the view but does not send the initial update, because the tests
// differ in what the view must hold by then. Most call InitialUpdate, which gives it the product
// layout first; the test without a layout sends the message itself.
class TsyViewGridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // The grid library has to be initialised before the first grid window is created.
        GXInit();
        // Two layouts are stored, for level 10 (products) and level 8 (fixtures). The level switch
        // test needs the store level to have none, so adding one here would break it.
        m_set.SetGridCfg(Layout(10, {{"Name", 20}, {"Hidden", -1}, {"Price", 8}, {"Average Weekly Sales", 6}}));
        m_set.SetGridCfg(Layout(8, {{"Fixture", 12}}));
        // Frame and view are plain pointers without a delete in TearDown: as MFC frames and views
        // do, they free themselves once their windows are destroyed.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Products", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400)));
        m_pView = new CCountingGrid;
        // The 10 by 10 rectangle is only a start. As the frame's first pane, the view is stretched
        // over the client area by RecalcLayout below.
        ASSERT_TRUE(m_pView->Create(nullptr, "Products", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp. If the frame's Create failed there
        // is no window, and this check skips the destruction.
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // Handles what the destruction left in the queue now, while m_set still exists, so that
        // nothing runs over into the next test.
        testsupport::PumpMessages();
    }
    // The initial update with the product layout, the records in rows.
    void InitialUpdate(ROWCOL rows = 6)
    {
        // Level, set and layout must be in place before the message is sent: the initial update
        // reads the layout, and without one it registers no controls.
        m_pView->m_nLevel = HL_PRODUCT;
        m_pView->m_pGridSet = &m_set;
        m_set.GetGridCfg(10, m_pView->m_pGridCfg);
        m_pView->SendMessage(WM_INITIALUPDATE);
        // No document delivers records here, so the size is set by hand after the update: the
        // wanted rows, and one column for each of the four fields, the hidden one included.
        m_pView->SetRowCount(rows);
        m_pView->SetColCount(4);
        testsupport::PumpMessages();
    }
    // Field widths count characters while column widths count pixels. Measuring on the view keeps
    // the expectations independent of the font the test machine has.
    int CharWidth() { return GridAverageCharWidth(*m_pView); }

    // The view keeps a bare pointer to this set, so the set has to outlive the window. TearDown
    // destroys the frame before the fixture's members go.
    CGridSet m_set{1, "Layouts", 1};
    CFrameWnd* m_pFrame = nullptr;
    CCountingGrid* m_pView = nullptr;
};

}  // namespace

TEST_F(TsyViewGridLayoutTest, WithoutALayoutTheInitialUpdateSetsNothingUpAndAsksForNoDocument)
{
    // Collects the message boxes shown while it is in scope, so it has to exist before the update
    // is sent.
    BoxRecorder boxes;
    // Sent directly, since the InitialUpdate helper would supply the very layout this test has to
    // do without.
    m_pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(m_pView->GetRegisteredControl(GX_IDS_CTRL_NUMERICEDIT), nullptr);
    EXPECT_EQ(m_pView->GetRegisteredControl(IDS_CTRL_COLORBOX), nullptr);
}

TEST_F(TsyViewGridLayoutTest, WithoutADocumentTheBoxComesOnceAndTheSetUpGoesOn)
{
    BoxRecorder boxes;
    InitialUpdate();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_STREQ(boxes.boxes[0].text, "No Document");
    // A cast of a null pointer gives null too, so each of these lines checks both that a control
    // is registered under the id and that it has the right class.
    EXPECT_NE(dynamic_cast<CNumericEditControl*>(m_pView->GetRegisteredControl(GX_IDS_CTRL_NUMERICEDIT)), nullptr);
    EXPECT_NE(dynamic_cast<CFullSelEditControl*>(m_pView->GetRegisteredControl(IDS_CTRL_FULLSELEDIT)), nullptr);
    EXPECT_NE(dynamic_cast<CMyComboBoxControl*>(m_pView->GetRegisteredControl(IDS_CTRL_DROPDOWN)), nullptr);
    EXPECT_NE(dynamic_cast<CColorBoxControl*>(m_pView->GetRegisteredControl(IDS_CTRL_COLORBOX)), nullptr);
    EXPECT_NE(dynamic_cast<CImageDisplayEditControl*>(m_pView->GetRegisteredControl(IDS_CTRL_IMAGEDISPLAY)), nullptr);
    EXPECT_TRUE(m_pView->m_bRecordsInRows);
    EXPECT_FALSE(m_pView->m_bShowTotals);
    EXPECT_EQ(m_pView->m_logFont.lfHeight, m_pView->m_pGridCfg->GetFont().lfHeight);
}

TEST_F(TsyViewGridLayoutTest, ColumnsAreAsWideAsTheirFieldsAndHiddenOrMissingFieldsHaveNoWidth)
{
    BoxRecorder boxes;
    InitialUpdate();
    // Two columns more than the layout has fields, so columns 5 and 6 have no definition. Asking
    // for their width gives 0, whereas asking for a missing definition, as with field 9 below,
    // throws.
    m_pView->SetColCount(6);
    EXPECT_EQ(m_pView->GetColWidth(1), 20 * CharWidth());
    EXPECT_EQ(m_pView->GetColWidth(2), 0) << "a hidden field";
    EXPECT_EQ(m_pView->GetColWidth(3), 8 * CharWidth());
    EXPECT_EQ(m_pView->GetColWidth(5), 0) << "beyond the field count";
    // Field 3 was shown with 8 characters up to here. The new width reaches the layout's show flag
    // as well as the column on screen.
    m_pView->SetColumnWidth(3, 0);
    EXPECT_FALSE(m_pView->GetFieldShow(3)) << "width 0 hides the field";
    bool thrown = false;
    try {
        m_pView->GetFieldDef(9);
    } catch (CInvalidArgException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers, and whoever catches one has to release it with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown) << "a field beyond the configuration";
}

TEST_F(TsyViewGridLayoutTest, OneRowIsSelectedOnlyWhenItIsSelectedWholeAndAlone)
{
    BoxRecorder boxes;
    InitialUpdate();
    // The argument of IsOneRowSelected goes in and comes out. With -1 it asks for any single row
    // and receives its number, here 3. With a row number it asks about that row only, so 4 while
    // row 3 is selected gives FALSE and stays 4. On failure the argument is left as it was.
    const struct {
        const char* what;
        CGXRange selection;
        CGXRange more;
        int asked;
        BOOL one;
        int row;
    } cases[] = {
        {"row 3", CGXRange().SetRows(3), CGXRange(), -1, TRUE, 3},
        {"row 3, asked 3", CGXRange().SetRows(3), CGXRange(), 3, TRUE, 3},
        {"row 3, asked 4", CGXRange().SetRows(3), CGXRange(), 4, FALSE, 4},
        {"rows 3 and 4", CGXRange().SetRows(3, 4), CGXRange(), -1, FALSE, -1},
        {"a cell", CGXRange(3, 2), CGXRange(), -1, FALSE, -1},
        {"row 3 and a cell of row 5", CGXRange().SetRows(3), CGXRange(5, 1), -1, FALSE, -1},
    };
    for (const auto& c : cases) {
        // Clears what the previous case selected; otherwise the ranges would add up and later
        // cases would never have a single row.
        m_pView->SetSelection(0);
        m_pView->SelectRange(c.selection, TRUE);
        // A default range is not valid, which is how the table says that a case has no second
        // selection.
        if (c.more.IsValid())
            m_pView->SelectRange(c.more, TRUE);
        // The call writes to its argument, and the table is const, so it works on a copy.
        int row = c.asked;
        EXPECT_EQ(m_pView->IsOneRowSelected(row), c.one) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
    }
    m_pView->SetSelection(0);
    m_pView->SelectRange(CGXRange().SetCols(2), TRUE);
    int col = -1;
    EXPECT_TRUE(m_pView->IsOneColSelected(col));
    EXPECT_EQ(col, 2);
}

TEST_F(TsyViewGridLayoutTest, AReadOnlyGridGreysEveryDataCell)
{
    BoxRecorder boxes;
    InitialUpdate(3);
    m_pView->SetGridReadOnly(TRUE);
    EXPECT_TRUE(m_pView->m_bReadOnlyGrid);
    // Row 0 and column 0 hold the headings, so the data cells start at 1: 3 rows by 4 columns,
    // with the hidden field's column among them.
    for (ROWCOL row = 1; row <= 3; ++row)
        for (ROWCOL col = 1; col <= 4; ++col) {
            const CGXStyle style = m_pView->LookupStyleRowCol(row, col);
            EXPECT_TRUE(style.GetReadOnly()) << row << "," << col;
            EXPECT_EQ(style.GetInterior().GetColor(), RGB(192, 192, 192)) << row << "," << col;
        }
    EXPECT_FALSE(m_pView->LookupStyleRowCol(0, 1).GetReadOnly()) << "titles stay";
    // Turning the grid read-only wrote the state into the cell styles. Passing FALSE does not
    // write them back, so cell (1, 1) is still read-only afterwards.
    m_pView->SetGridReadOnly(FALSE);
    EXPECT_TRUE(m_pView->LookupStyleRowCol(1, 1).GetReadOnly()) << "clearing the flag changes no style";
}

TEST_F(TsyViewGridLayoutTest, TheHeaderRowIsAsHighAsTheLongestWrappedTitle)
{
    BoxRecorder boxes;
    InitialUpdate(3);
    m_pView->SetColumnHeadings(0, 1, TRUE);
    EXPECT_EQ(std::string(m_pView->GetValueRowCol(0, 1)), "Name");
    EXPECT_NE(std::string(m_pView->GetValueRowCol(0, 2)), "Hidden") << "the hidden field has no title";
    EXPECT_EQ(std::string(m_pView->GetValueRowCol(0, 3)), "Price") << "the titles stay over their fields";
    EXPECT_EQ(std::string(m_pView->GetValueRowCol(2, 0)), "2");
    // The expected height is worked out anew from the view's own font, so that the test holds for
    // whatever font is found.
    CClientDC dc(m_pView);
    CFont font;
    font.CreateFontIndirect(&m_pView->m_logFont);
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // One text line is the font's height and leading plus 4 pixels of room.
    const int line = static_cast<int>(tm.tmHeight + tm.tmExternalLeading) + 4;
    // "Average Weekly Sales" (20 characters) in a column 6 characters wide: 4 lines.
    const int lines = (20 * static_cast<int>(tm.tmAveCharWidth) + 6 * CharWidth() - 1) / (6 * CharWidth());
    // The division above rounds up to whole lines, and the row then gets one line more than the
    // title needs: with 4 lines of 20 pixels each, the height is 100.
    EXPECT_EQ(m_pView->AutoSetRowHeight(), (lines + 1) * line);
    EXPECT_EQ(m_pView->GetRowHeight(0), (lines + 1) * line);
    EXPECT_EQ(m_pView->GetRowHeight(2), line);
}

TEST_F(TsyViewGridLayoutTest, TheStatusBarShowsTheRowAndTheShownFieldOfTheCurrentCell)
{
    BoxRecorder boxes;
    InitialUpdate();
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame));
    // The view writes the row to the pane at index 2 and the field to the one at index 3, so the
    // bar needs at least four panes.
    const UINT panes[] = {0, 1, 2, 3};
    bar.SetIndicators(panes, 4);
    m_pView->m_pStatusBar = &bar;
    // Field 2 is hidden and is not counted, so column 3 gives 2. The row is padded to five digits
    // and the field to four.
    m_pView->SetCurrentCell(5, 3);
    CString row, col;
    bar.GetPaneText(2, row);
    bar.GetPaneText(3, col);
    EXPECT_EQ(std::string(row), "00005");
    EXPECT_EQ(std::string(col), "0002") << "field 3 is the second shown field";
    // The bar is a local and goes before TearDown destroys the view, which must not keep a pointer
    // to it.
    m_pView->m_pStatusBar = nullptr;
}

TEST_F(TsyViewGridLayoutTest, TheLevelSwitchReloadsOnlyForAnotherLevelWithALayout)
{
    BoxRecorder boxes;
    InitialUpdate();
    auto* pCombo = new CComboBox;
    ASSERT_TRUE(pCombo->Create(CBS_DROPDOWNLIST | WS_CHILD, CRect(0, 0, 100, 200), m_pFrame, kGridLevelComboId));
    const struct {
        const char* name;
        HL_TYPE level;
    } levels[] = {{"Products", HL_PRODUCT}, {"Fixtures", HL_FIXTURE}, {"Stores", HL_STORE}};
    // The level travels as item data, not as the position in the list. Without CBS_SORT the items
    // stay in the order of the table, so the indexes 0, 1 and 2 below are products, fixtures and
    // stores.
    for (const auto& l : levels)
        pCombo->SetItemData(pCombo->AddString(l.name), static_cast<DWORD_PTR>(l.level));
    m_pView->m_pLevelCombo = pCombo;
    CGridCfg* pProducts = m_pView->m_pGridCfg;

    // SetCurSel sends no selection message, so the handler is called by hand after each choice.
    pCombo->SetCurSel(0);
    m_pView->OnLevelChange();
    EXPECT_EQ(m_pView->m_nDismissed, 0) << "the current level again changes nothing";
    EXPECT_EQ(m_pView->m_pGridCfg, pProducts);

    // The level is taken over even though no layout is found for it; only the layout pointer and
    // the headings stay those of the products.
    pCombo->SetCurSel(2);
    m_pView->OnLevelChange();
    EXPECT_EQ(m_pView->m_nLevel, HL_STORE);
    EXPECT_EQ(m_pView->m_pGridCfg, pProducts) << "a level without a layout leaves the grid";
    EXPECT_EQ(m_pView->m_nDismissed, 0);

    // Level 8 has a layout, so this switch goes all the way: the add dialog is dismissed, the
    // layout pointer changes and the headings are written anew, with "Fixture" where "Name" stood.
    pCombo->SetCurSel(1);
    m_pView->OnLevelChange();
    EXPECT_EQ(m_pView->m_nLevel, HL_FIXTURE);
    EXPECT_EQ(m_pView->m_nDismissed, 1);
    EXPECT_EQ(m_pView->m_pGridCfg->GetLevel(), 8);
    EXPECT_EQ(std::string(m_pView->GetValueRowCol(0, 1)), "Fixture");
}

TEST_F(TsyViewGridLayoutTest, EachLevelKeepsOneSavedFilter)
{
    BoxRecorder boxes;
    InitialUpdate();
    // The call returns the level's filter and also makes it the current one in m_pSavedFilter, so
    // the pointer has to be read right after it.
    CFilterExp& products = m_pView->GetFilterForLevel(HL_PRODUCT);
    CSavedFilter* pProducts = m_pView->m_pSavedFilter;
    // Equal addresses show that the second call finds the first one's filter instead of making
    // another.
    EXPECT_EQ(&m_pView->GetFilterForLevel(HL_FIXTURE), &m_pView->GetFilterForLevel(HL_FIXTURE));
    EXPECT_NE(m_pView->m_pSavedFilter, pProducts);
    EXPECT_EQ(&m_pView->GetFilterForLevel(HL_PRODUCT), &products);
    EXPECT_EQ(m_pView->m_pSavedFilter, pProducts);
    // Four calls for two levels leave two entries.
    EXPECT_EQ(m_pView->m_mapLevelFilters.size(), 2u);
}
