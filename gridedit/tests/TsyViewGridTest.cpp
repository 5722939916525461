// The base grid view's freeze-columns toggle on a real grid in a frame window: which columns
// freeze, the left column coming back when they scroll again, the item's check mark.
#include "TsyViewGrid.h"

#include "GXInit.h"
#include "GXRange.h"
#include "afxwin.h"
#include "window/CmdUI.h"

#include "QtApp.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

namespace {

// The same id serves for sending the command and for asking about its menu item's state.
const UINT kFreeze = 33042;

// These tests give the view no layout. The grid is sized by hand to 30 rows and 20 columns, which
// leaves columns to scroll to.
class TsyViewGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Products", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        m_pView = new CTsyViewGrid;
        ASSERT_TRUE(m_pView->Create(nullptr, "Products", AFX_WS_DEFAULT_VIEW, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pView->SendMessage(WM_INITIALUPDATE);
        m_pView->SetRowCount(30);
        m_pView->SetColCount(20);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Asks through the frame, the way a menu does before it opens, and expects the item to be
    // enabled on every call. Returns 1 for checked and 0 for not.
    int Checked() const
    {
        CTestCmdUI ui;
        ui.m_nID = kFreeze;
        ui.DoUpdate(m_pFrame, TRUE);
        EXPECT_TRUE(ui.m_bEnabled);
        return ui.m_nCheck;
    }
    // Sent to the frame and routed on to its active view, so it depends on the SetActiveView call
    // in SetUp.
    void Freeze() { m_pFrame->SendMessage(WM_COMMAND, kFreeze); }

    CFrameWnd* m_pFrame = nullptr;
    CTsyViewGrid* m_pView = nullptr;
};

}  // namespace

TEST_F(TsyViewGridTest, TheCurrentCellsColumnFreezesAndTheLeftColumnComesBackWhenTheyScrollAgain)
{
    EXPECT_FALSE(m_pView->m_bFrozen);
    EXPECT_EQ(Checked(), 0);
    // Set only to show that freezing takes it away again.
    m_pView->SetReadOnly(TRUE);
    ASSERT_TRUE(m_pView->SetCurrentCell(2, 3));
    // Remembered before freezing, because this is the column the second toggle has to bring back.
    const ROWCOL left = m_pView->GetLeftCol();
    Freeze();
    EXPECT_TRUE(m_pView->m_bFrozen);
    // The current cell is in column 3, so columns 1 to 3 freeze.
    EXPECT_EQ(m_pView->GetFrozenCols(), 3u);
    EXPECT_EQ(m_pView->GetHeaderCols(), 0u) << "column 0 stays the one header column";
    EXPECT_FALSE(m_pView->IsReadOnly()) << "the grid is made editable first";
    EXPECT_EQ(Checked(), 1);

    // Scrolls away first; otherwise the left column would be right without anything restoring it.
    m_pView->SetLeftCol(12);
    testsupport::ProcessPendingEvents();
    ASSERT_NE(m_pView->GetLeftCol(), left);
    Freeze();
    EXPECT_FALSE(m_pView->m_bFrozen);
    EXPECT_EQ(m_pView->GetFrozenCols(), 0u);
    EXPECT_EQ(m_pView->GetLeftCol(), left);
    EXPECT_EQ(Checked(), 0);
}

TEST_F(TsyViewGridTest, AWholeSelectedColumnFreezesBeforeTheCurrentCells)
{
    ASSERT_TRUE(m_pView->SetCurrentCell(1, 2));
    // The first selected column, 6, decides, neither the last one, 7, nor the current cell's, 2.
    m_pView->SelectRange(CGXRange().SetCols(6, 7));
    Freeze();
    EXPECT_EQ(m_pView->GetFrozenCols(), 6u);
    testsupport::SaveScreenshot(*m_pFrame, "grid-view-frozen-columns");
}
